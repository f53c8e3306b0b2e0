// One flight of the ball, from its start state in the flight frame until it
// comes back through the ground plane: integrated to 15 s (or until the
// landing is settled, which gives the same record), recorded sample by sample,
// then cut at the landing.
#pragma once

#include <array>

#include "flight/FlightRecord.h"
#include "flight/TrajectoryEqns.h"
#include "numeric/odeDP45.h"
#include "runtime/vector3.h"
#include "tables/AeroTable.h"

namespace arcwell::flight {

// The two kinds of flight of a shot, the same routine with two constants.
enum class FlightKind {
    launch,  // coefficients from the table, steps of at most 0.1 s
    hop,     // constant coefficients after a bounce, steps of at most 0.02 s
};

// How a flight is integrated and cut at the ground.
enum class FlightIntegration {
    // The C entry point's: steps of at most 0.1 s (launch) or 0.02 s (hop),
    // the landing between the two samples around the crossing by a straight
    // line through them. The caps are what keeps that line close to the path.
    cappedSteps,
    // Steps as large as the tolerance allows, the landing located where the
    // height is zero on the step's own continuous extension, so that its
    // error is the integrator's and not the cut's.
    locatedLanding,
    // The caps of the first with the landing of the second: steps far below
    // what the tolerance asks, for checking the second's large steps against.
    cappedLocated,
};

// Storage that can be reused from one flight to the next, with the switches
// of how a flight is integrated.
struct FlightWorkspace {
    numeric::OdeSolution<12> ode;
    FlightIntegration integration = FlightIntegration::cappedSteps;
    // Integrate to 15 s even where the landing is settled before (see
    // SettledLanding): the same record, at the cost of every step after the
    // landing. For checking the early stop, not for use.
    bool integrateToEnd = false;
    // Leave FlightRecord::recordOnly empty, for a shot that returns no path.
    bool withoutRecordOnly = false;
    // When above zero, the relative tolerance of the located integrations in
    // place of their own (the floor of the weights 0.1): the reference's
    // flights, and a study of how far an answer is from converged.
    double locatedTolerance = 0.0;
    // Of the latest flight: whether it stopped before 15 s, its landing settled.
    bool stoppedEarly = false;
};

// wRef: wind at 33 ft in the flight frame, m/s. start: x, y, z, xd, yd, zd, tx,
// ty, tz, txd, tyd, tzd in the flight frame (m, m/s, rad, rad/s). rho in
// kg/m^3, mu in Pa s, g in m/s^2. tableX is read only by the launch kind; it is
// not modified and may be shared between threads. Every field of flt is
// overwritten.
void awTrajectory(FlightKind kind, const Vec3& wRef, const std::array<double, 12>& start,
                  double rho, double mu, double g, const tables::AeroTable& tableX,
                  FlightRecord& flt);
void awTrajectory(FlightKind kind, const Vec3& wRef, const std::array<double, 12>& start,
                  double rho, double mu, double g, const tables::AeroTable& tableX,
                  FlightRecord& flt, FlightWorkspace& workspace);
// With the table's validated grids and bounds kept in `tableX` from one flight
// (or shot) to the next.
void awTrajectory(FlightKind kind, const Vec3& wRef, const std::array<double, 12>& start,
                  double rho, double mu, double g, AeroTableLookup& tableX, FlightRecord& flt,
                  FlightWorkspace& workspace);

// The pieces of a flight that awTrajectory puts together, for driving the
// equations directly (benchmarks, checks of the equations).
FlightParameters flightParameters(FlightKind kind, const Vec3& wRef, double rho, double mu,
                                  double g);
double maxStep(FlightKind kind);  // s
double maxStep(FlightKind kind, FlightIntegration integration);  // s
// The start in the order of FlightState.
FlightState flightState(const std::array<double, 12>& start);

}  // namespace arcwell::flight
