// Shots of the C++ API's with each precision's integrations made finer or
// coarser than its own, for measuring how far its answers are from converged
// (bench/precision_study). Not part of the API: the precisions' own steps and
// tolerances are what a caller gets.
#pragma once

#include "arcwell/arcwell.hpp"
#include "driver/shotTables.h"
#include "driver/simulateShot.h"

namespace arcwell::api {

using driver::Refinement;

// As Simulator: one per thread, sharing the tables.
class RefinedSimulator {
public:
    RefinedSimulator(const Tables& tables, const Refinement& refinement);
    Shot simulate(const Launch& launch, const Conditions& conditions);

private:
    Tables tables_;
    driver::AeroTableLookup tableX_;
    driver::ShotWorkspace workspace_;
};

}  // namespace arcwell::api
