// Shots of the C++ API's with each precision's integrations made finer or
// coarser than its own, for measuring how far its answers are from converged
// (bench/precision_study). Not part of the API: the precisions' own steps and
// tolerances are what a caller gets.
#pragma once

#include "arcwell/arcwell.hpp"
#include "bounce/ReboundAtPrecision.h"
#include "driver/simulateShot.h"
#include "flight/LookupAeroTable.h"

namespace arcwell::api {

struct Refinement {
    bounce::ImpactRefinement impacts;  // zeros keep the precision's own
    double flightTolerance = 0.0;      // of the located flights (fast, reference); 0 keeps theirs
};

// As Simulator: one per thread, sharing the tables.
class RefinedSimulator {
public:
    RefinedSimulator(const Tables& tables, const Refinement& refinement);
    Shot simulate(const Launch& launch, const Conditions& conditions);

private:
    Tables tables_;
    flight::AeroTableLookup tableX_;
    driver::ShotWorkspace workspace_;
};

}  // namespace arcwell::api
