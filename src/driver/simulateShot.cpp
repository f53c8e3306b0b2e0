#include "driver/simulateShot.h"

#include <array>
#include <cmath>

#include "bounce/Global2Rebound.h"
#include "bounce/ReboundAtPrecision.h"
#include "bounce/Rebound2Global.h"
#include "driver/AppendFlight.h"
#include "driver/AppendRoll.h"
#include "driver/environment.h"
#include "driver/Launch2Global.h"
#include "driver/awDensity.h"
#include "driver/inputInRange.h"
#include "driver/requireFiniteShot.h"
#include "driver/startPath.h"
#include "driver/summarizeShot.h"
#include "flight/FlightRecord.h"
#include "flight/Global2Trajectory.h"
#include "flight/Trajectory2Global.h"
#include "flight/awTrajectory.h"
#include "roll/Global2Roll.h"
#include "roll/Roll.h"
#include "roll/Roll2Global.h"
#include "roll/RollRecord.h"
#include "runtime/constants.h"

namespace arcwell::driver {
namespace {

constexpr double pascalsPerInchOfMercury = 3376.8;
// The ground plane's normal, handed to every frame conversion.
constexpr Vec3 up{0.0, 0.0, 1.0};
// 0.08383 ft: the height test before the first hop must pass.
constexpr double firstHopHeight = 0.025551694708607655;

// The ball as it leaves an impact, in global axes.
struct BallState {
    Vec3 v;
    Vec3 w;
    double reboundAngle = 0.0;  // rad, elevation of v
    double speed = 0.0;         // m/s
};

class ShotSequence {
public:
    ShotSequence(const tables::GroundRow& ground, flight::AeroTableLookup& tableX,
                 const Vec3& wind, double rho, double mu, double g, ShotWorkspace& workspace,
                 bounce::ImpactPrecision precision)
        : ground_(ground), tableX_(tableX), wind_(wind), rho_(rho), mu_(mu), g_(g),
          workspace_(workspace), precision_(precision)
    {
    }

    // One flight from the ground at the given global velocity and spin, back in
    // global axes, its origin at the flight's start.
    void fly(flight::FlightKind kind, const Vec3& v, const Vec3& w, flight::FlightRecord& flt)
    {
        const auto frame = flight::Global2Trajectory(up, v, w);
        const std::array<double, 12> start{0.0,        0.0,        0.0,        frame.v[0],
                                           frame.v[1], frame.v[2], 0.0,        0.0,
                                           0.0,        frame.w[0], frame.w[1], frame.w[2]};
        const Vec3 wRef = arcwell::apply(frame.T, wind_);  // not std::apply, which ADL also finds
        if (workspace_.observer != nullptr) {
            workspace_.observer->flight(kind, wRef, start);
        }
        flight::awTrajectory(kind, wRef, start, rho_, mu_, g_, tableX_, flt, workspace_.flight);
        ++(workspace_.flight.stoppedEarly ? workspace_.flightsStoppedEarly
                                          : workspace_.flightsToTheEnd);
        workspace_.samplesPastLandings +=
            workspace_.flight.ode.size() - static_cast<std::size_t>(flt.nPts);
        flight::Trajectory2Global(transpose(frame.T), flt);
    }

    // The impact at the path's last sample. Only the first impact uses the
    // variant with the fixed normal.
    BallState impact(const PathRecord& path, bool first)
    {
        const PathSample landing = sampleAt(path, path.nPts);
        const Vec3 v{landing.xd, landing.yd, landing.zd};
        const Vec3 w{landing.txd, landing.tyd, landing.tzd};
        const auto frame =
            first ? bounce::Global2ReboundVertical(v, w) : bounce::Global2Rebound(up, v, w);
        if (workspace_.observer != nullptr) {
            workspace_.observer->impact(frame.vx, frame.vy, frame.wz);
        }
        // Of the bounce only its last sample is read, so its record is not built.
        const bounce::ReboundLast last =
            bounce::ReboundAtPrecision(frame.vx, frame.vy, frame.wz, ground_, precision_,
                                       workspace_.refinement.impacts);
        const auto exit = bounce::Rebound2Global(transpose(frame.M), last.xd, last.yd, last.tzd);
        return {exit.v, exit.w, exit.elevation, std::sqrt(dot(exit.v, exit.v))};
    }

private:
    const tables::GroundRow& ground_;
    flight::AeroTableLookup& tableX_;
    Vec3 wind_;
    double rho_;
    double mu_;
    double g_;
    ShotWorkspace& workspace_;
    bounce::ImpactPrecision precision_;
};

// The reference's flights: capped, and at a tolerance where the carries of
// the accuracy study agree with those at 1e-11 to well below a thousandth
// of a yard. Flights with the RK4 impacts of the former reference keep the
// C entry point's tolerance, as that reference had.
double locatedTolerance(bounce::ImpactPrecision precision, const Refinement& refinement)
{
    if (refinement.flightTolerance > 0.0) {
        return refinement.flightTolerance;
    }
    return precision == bounce::ImpactPrecision::reference && !(refinement.impacts.rk4Step > 0.0)
               ? 1e-10
               : 0.0;
}

flight::FlightIntegration flightIntegration(bounce::ImpactPrecision precision)
{
    switch (precision) {
    case bounce::ImpactPrecision::fast:
        return flight::FlightIntegration::locatedLanding;
    case bounce::ImpactPrecision::reference:
        return flight::FlightIntegration::cappedLocated;
    case bounce::ImpactPrecision::exact:
        break;
    }
    return flight::FlightIntegration::cappedSteps;
}

}  // namespace

ShotResult simulateShot(const Settings& settings, const ShotInputs& in,
                        const tables::GroundRow& ground, const tables::AeroTable& tableX,
                        const Vec3& wind)
{
    flight::AeroTableLookup lookup(tableX);
    ShotWorkspace workspace;
    return simulateShot(settings, in, ground, lookup, wind, workspace);
}

ShotResult simulateShot(const Settings& settings, const ShotInputs& in,
                        const tables::GroundRow& ground, flight::AeroTableLookup& tableX,
                        const Vec3& wind, ShotWorkspace& workspace,
                        bounce::ImpactPrecision precision, PathWanted wanted)
{
    ShotResult result;
    if (!inputInRange(in)) {
        return result;
    }

    const double temperature = airTemperature(in.tempF);
    const double g = gravity(settings.latitude, settings.altitude);
    double densityAltitude = 0.0;  // reported by the density routine, not used
    const double rho = awDensity(pascalsPerInchOfMercury * in.pressInHg, temperature,
                                 in.rhPct / 100.0, densityAltitude);
    const double mu = viscosity(temperature);
    const auto launch = Launch2Global(
        in.ballSpdMph * mphToMps, in.launchAngDeg * degToRad,
        -in.sideAngDeg * degToRad, -in.sideSpinRpm * rpmToRadps,
        -in.backSpinRpm * rpmToRadps);

    if (workspace.observer != nullptr) {
        workspace.observer->air(rho, mu, g);
    }
    // The C entry point's flights at its precision; the others locate each
    // landing on the integrator's own interpolant, fast without the step
    // caps, the reference with them.
    workspace.flight.integration = flightIntegration(precision);
    workspace.flight.locatedTolerance = locatedTolerance(precision, workspace.refinement);
    const bool summaryOnly = wanted == PathWanted::summaryOnly;
    workspace.flight.withoutRecordOnly = summaryOnly;
    ShotSequence shot(ground, tableX, wind, rho, mu, g, workspace, precision);
    PathRecord& path = result.path;

    flight::FlightRecord& flt = workspace.flt;
    shot.fly(flight::FlightKind::launch, launch.v, launch.w, flt);
    startPath(flt, path, summaryOnly);
    LandingIndices landings{path.nPts, path.nPts, path.nPts, 1};

    BallState ball = shot.impact(path, true);
    double hopHeight = firstHopHeight;
    while (ball.reboundAngle > settings.minHopAng && ball.speed > settings.minHopSpd &&
           landings.nImpacts <= settings.maxHops && hopHeight > settings.minHopHt) {
        shot.fly(flight::FlightKind::hop, ball.v, ball.w, flt);
        AppendFlight(flt, path);
        if (landings.nImpacts == 1) {
            landings.iLand2 = path.nPts;
        }
        landings.iLast = path.nPts;
        ball = shot.impact(path, false);
        ++landings.nImpacts;
        hopHeight = flt.zMax;
    }

    const auto rollFrame = roll::Global2Roll(up, ball.v, ball.w);
    if (workspace.observer != nullptr) {
        workspace.observer->roll(rollFrame.vx, rollFrame.wy);
    }
    roll::RollRecord& roll = workspace.roll;
    // Without a path, only the roll's start is read whole.
    const int wholeRoll = summaryOnly ? 1 : roll::RollRecord::maxSamples;
    roll::Roll(rollFrame.vx, rollFrame.wy, ground.mu, ground.stimp, g, roll, wholeRoll);
    // Turned in place: the summary reads only the record's scalars, which
    // stay in the roll frame.
    roll::Roll2Global(transpose(rollFrame.M), roll, wholeRoll);
    AppendRoll(roll, path);

    result.summary = summarizeShot(path, landings, roll);
    requireFiniteShot(result.summary, path);
    result.airDensity = rho;
    result.outcome = ShotOutcome::completed;
    return result;
}

}  // namespace arcwell::driver
