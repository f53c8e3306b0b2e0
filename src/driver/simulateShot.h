// One shot from launch to rest, the core of every entry point: given the
// settings, the inputs, the ground row and the aero table, it runs the launch
// flight, each impact and hop, and the roll, and returns the path and the
// summary. It reads no file and keeps no state, so any number of threads may
// run it at once on shared tables.
#pragma once

#include <array>
#include <cstddef>

#include "bounce/ReboundAtPrecision.h"
#include "driver/GetSettings.h"
#include "driver/PathRecord.h"
#include "driver/ShotInputs.h"
#include "driver/ShotSummary.h"
#include "flight/FlightRecord.h"
#include "flight/LookupAeroTable.h"
#include "flight/awTrajectory.h"
#include "roll/RollRecord.h"
#include "runtime/vector3.h"
#include "tables/AeroTable.h"
#include "tables/GroundTable.h"

namespace arcwell::driver {

// How each impact of the shot is integrated.
using bounce::ImpactPrecision;

enum class ShotOutcome {
    completed,
    outOfRange,  // ball speed or back spin outside the tested range, or an input not finite
};

struct ShotResult {
    ShotOutcome outcome = ShotOutcome::outOfRange;
    ShotSummary summary;  // all zero unless completed
    PathRecord path;      // empty unless completed; only what the summary reads, when asked so
    double airDensity = 0.0;  // kg/m^3 of the shot's air, 0 unless completed
};

// What the caller of a shot reads: the whole path, or the summary alone, for
// which the path keeps only the arrays the summary reads
// (PathRecord::summaryOnly) and the flights skip what only the path shows (the
// coefficients at each sample). The summary is the same to the bit either way.
enum class PathWanted { full, summaryOnly };

// What each phase of a shot is handed, for a caller that runs the phases on
// their own (the benchmarks). Called in shot order: air once, then every
// flight (the launch, then each hop) followed by its impact, then the roll.
// Nothing it does changes the shot.
class ShotObserver {
public:
    virtual ~ShotObserver() = default;
    // kg/m³, Pa s, m/s²
    virtual void air(double /*rho*/, double /*mu*/, double /*g*/) {}
    // The wind at the reference height and the start state, in the flight frame.
    virtual void flight(flight::FlightKind /*kind*/, const Vec3& /*wRef*/,
                        const std::array<double, 12>& /*start*/)
    {
    }
    // The impact velocity and spin in the bounce frame.
    virtual void impact(double /*vx*/, double /*vy*/, double /*wz*/) {}
    // The speed and spin the roll starts with, in the roll frame.
    virtual void roll(double /*vx*/, double /*wy*/) {}
};

// A precision's integrations made finer or coarser than its own, for
// measuring how far its answers are from converged (bench/precision_study).
struct Refinement {
    bounce::ImpactRefinement impacts;  // zeros keep the precision's own
    // Of the located flights (fast, reference), the floor of the weights
    // 0.1; 0 keeps the precision's own.
    double flightTolerance = 0.0;
};

// The working storage of a shot, kept from one shot to the next so that a
// run of shots allocates only what its paths need. One per thread.
struct ShotWorkspace {
    flight::FlightWorkspace flight;
    flight::FlightRecord flt;
    // 17 kB of fixed rows, kept rather than cleared afresh on every shot.
    roll::RollRecord roll;

    // Of the shots run with this workspace: flights that stopped at their
    // settled landing and flights integrated to 15 s, and the samples
    // integrated past the landing samples (the work the stop saves, were it 0).
    std::size_t flightsStoppedEarly = 0;
    std::size_t flightsToTheEnd = 0;
    std::size_t samplesPastLandings = 0;

    ShotObserver* observer = nullptr;  // told each phase's inputs when set
    Refinement refinement;  // each precision's own unless set
};

// wind: the wind at the 33 ft reference height in global axes (m/s); the C
// entry point passes zero.
ShotResult simulateShot(const Settings& settings, const ShotInputs& inputs,
                        const tables::GroundRow& ground, const tables::AeroTable& tableX,
                        const Vec3& wind);
// The same shot with the table's validated grids kept in `tableX` and the
// storage in `workspace`, both reused by the next shot and each used by one
// thread at a time. Bit-identical to the form above at the exact precision,
// the C entry point's; the others integrate each impact their own way and
// locate each landing on the integrator's interpolant, fast without the step
// caps (flight::FlightIntegration).
ShotResult simulateShot(const Settings& settings, const ShotInputs& inputs,
                        const tables::GroundRow& ground, flight::AeroTableLookup& tableX,
                        const Vec3& wind, ShotWorkspace& workspace,
                        bounce::ImpactPrecision precision = bounce::ImpactPrecision::exact,
                        PathWanted wanted = PathWanted::full);

}  // namespace arcwell::driver
