// Arcwell's launch optimiser: for a ball speed in given conditions, the
// launch angle and spin that carry the ball farthest (or bring it to rest
// farthest) within the bounds a fitter sets.
//
//   arcwell::OptimizeRequest request;                 // fast precision, imperial
//   request.shot.ballSpeed = 160.0;                   // mph; conditions as in any shot
//   request.launch = {8.0, 18.0};                     // deg
//   request.spin = {1800.0, 3500.0};                  // rpm
//   request.landingAngle = arcwell::Interval{38.0, 90.0};
//   const arcwell::Optimum best = arcwell::optimize(request, tables);
//   std::cout << best.launch << " deg, " << best.spin << " rpm: " << best.value << " yd\n";
//
// The search is NLopt's: a global pass of DIRECT-L (the original
// implementation, which treats the windows as inequality constraints) over
// launch and spin, then COBYLA from the best point found, with the windows
// and the target line as constraints of their own. Every shot it tries is a
// Simulator's shot in the request's precision; the best one that meets every
// window is the optimum, so the answer is a shot that was simulated.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "arcwell/model.hpp"

namespace arcwell {

enum class Objective { carry, total };

// "carry", "total"; nullptr for a name that is neither.
ARCWELL_CPP_API const char* objectiveName(Objective objective);
ARCWELL_CPP_API std::optional<Objective> findObjective(std::string_view name);

// A closed range; low == high fixes the value.
struct Interval {
    double low = 0.0;
    double high = 0.0;
};

namespace detail {
inline ShotInput fastShot()
{
    ShotInput shot;
    shot.precision = Precision::fast;
    return shot;
}
}  // namespace detail

struct OptimizeRequest {
    // The ball speed, the direction, the conditions, the surface, the units and
    // the precision; its launch angle and spin are the optimiser's and are
    // ignored. The fast precision unless set otherwise: a search takes a few
    // hundred shots.
    ShotInput shot = detail::fastShot();
    Objective objective = Objective::carry;

    Interval launch{4.0, 30.0};    // deg
    Interval spin{1000.0, 10000.0};  // rpm: back spin, or total spin with a target line
    std::optional<Interval> landingAngle;  // deg below the horizontal at the first landing
    std::optional<Interval> apexHeight;    // yd | m, of the flight

    // With a target line the spin axis is fitted too, so that the ball lands
    // (carry) or comes to rest (total) this far right of the target line (yd |
    // m; 0 on it, negative to the left), from an aim given by shot.direction.
    std::optional<double> targetOffline;
    Interval spinAxis{-30.0, 30.0};  // deg, positive tilted right

    int maxShots = 400;  // shots the search may take, the neighbourhood's four not counted
};

// The value of the objective lost one step away from the optimum each way
// (positive: shorter), on launch or spin alone, windows not applied; NaN where
// the neighbour is beyond the model's limits.
struct Neighbourhood {
    double launchStep = 1.0;   // deg
    double spinStep = 200.0;   // rpm
    double launchDown = 0.0;   // lost at launch - launchStep
    double launchUp = 0.0;     // lost at launch + launchStep
    double spinDown = 0.0;     // lost at spin - spinStep
    double spinUp = 0.0;       // lost at spin + spinStep
};

// A bound or window edge the optimum lies on: the search would go past it.
struct ActiveBound {
    std::string name;  // "launch", "spin", "spin-axis", "landing-angle", "apex-height"
    bool upper = false;  // the high end
    double limit = 0.0;  // the bound's value
};

struct Optimum {
    double launch = 0.0;    // deg
    double spin = 0.0;      // rpm, as in the request's spin range
    double spinAxis = 0.0;  // deg; 0 without a target line
    double value = 0.0;     // the objective's (carry or total), yd | m
    ShotInput input;        // the optimum's shot as simulated (spin as back spin, or
                            // total spin and axis with a target line)
    Result result;          // its result, in the request's units
    Neighbourhood neighbourhood;
    std::vector<ActiveBound> bounds;  // empty for an optimum inside every bound
    // false: no shot tried met every window (and the target line); `result`
    // is then the one that came nearest and the windows need widening.
    bool feasible = true;
    int shots = 0;  // shots simulated, the neighbourhood's included

    bool onBound() const { return !bounds.empty(); }
};

// Throws InvalidInput for a range that is not finite or whose low end is
// above its high end, a range beyond the inputs' limits, a target line that is
// not a number, or maxShots below 20; OutOfRange or InvalidInput for a ball
// speed or conditions the model refuses, as simulate() does.
ARCWELL_CPP_API Optimum optimize(const OptimizeRequest& request, const Tables& tables);

}  // namespace arcwell
