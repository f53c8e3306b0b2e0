// The three clubs of the benchmarks (PGA tour averages: driver, 7 iron,
// pitching wedge, at 59 F, 29.92 inHg, 50 % humidity, sea level, latitude 40
// degrees) on the synthetic aero table and the firm fairway, and the inputs
// of every phase of their shots, so that each phase can be timed alone.
//
// ShotPhases walks the shot the way the shot core does (the same calls in the
// same order) and keeps what each phase was handed; its hop and impact counts
// are checked against the core's summary.
#pragma once

#include <array>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "bounce/Global2Rebound.h"
#include "bounce/Rebound2Global.h"
#include "bounce/ReboundLastSample.h"
#include "driver/Environment.h"
#include "driver/GetSettings.h"
#include "driver/Launch2Global.h"
#include "driver/ShotInputs.h"
#include "driver/awDensity.h"
#include "driver/simulateShot.h"
#include "flight/FlightRecord.h"
#include "flight/Global2Trajectory.h"
#include "flight/LookupAeroTable.h"
#include "flight/Trajectory2Global.h"
#include "flight/awTrajectory.h"
#include "roll/Global2Roll.h"
#include "support/syntheticTables.h"
#include "tables/AeroTable.h"
#include "tables/GroundTable.h"

namespace arcwell::bench {

struct Club {
    const char* name;
    double mph;
    double launchDeg;
    double backSpinRpm;
};

inline constexpr std::array<Club, 3> clubs = {{
    {"driver", 167.0, 10.9, 2686.0},
    {"7iron", 120.0, 16.3, 7097.0},
    {"wedge", 102.0, 24.2, 9304.0},
}};

inline driver::ShotInputs inputsOf(const Club& club)
{
    driver::ShotInputs in;
    in.ballSpdMph = club.mph;
    in.launchAngDeg = club.launchDeg;
    in.backSpinRpm = club.backSpinRpm;
    in.tempF = 59.0;
    in.pressInHg = 29.92;
    in.rhPct = 50.0;
    in.latDeg = 40.0;
    return in;
}

inline driver::Settings settingsOf(const driver::ShotInputs& in)
{
    return driver::GetSettings(in.altFt, in.latDeg, in.angDeg);
}

// The aero table and the ground of every benchmark, loaded once.
struct Surfaces {
    tables::AeroTable aero = testing::syntheticAeroTable();
    tables::GroundRow ground = testing::firmFairway();
};

inline const Surfaces& surfaces()
{
    static const Surfaces s;
    return s;
}

struct FlightStart {
    flight::FlightKind kind;
    Vec3 wRef;                      // flight frame, m/s
    std::array<double, 12> start;   // flight frame
};

struct ImpactStart {
    double vx, vy, wz;  // bounce frame
};

struct ShotPhases {
    double rho = 0.0;
    double mu = 0.0;
    double g = 0.0;
    std::vector<FlightStart> flights;  // the launch flight, then the hops
    std::vector<ImpactStart> impacts;
    double rollVx = 0.0;  // roll frame
    double rollWy = 0.0;
};

inline ShotPhases phasesOf(const Club& club)
{
    constexpr Vec3 up{0.0, 0.0, 1.0};
    const driver::ShotInputs in = inputsOf(club);
    const driver::Settings settings = settingsOf(in);
    const Surfaces& s = surfaces();

    ShotPhases phases;
    const double temperature = driver::airTemperature(in.tempF);
    double densityAltitude = 0.0;
    phases.rho = driver::awDensity(3376.8 * in.pressInHg, temperature, in.rhPct / 100.0,
                                   densityAltitude);
    phases.mu = driver::viscosity(temperature);
    phases.g = driver::gravity(settings.latitude, settings.altitude);
    const auto launch = driver::Launch2Global(
        in.ballSpdMph * 0.4470454360725027, in.launchAngDeg * 0.017453292519943295,
        -in.sideAngDeg * 0.017453292519943295, -in.sideSpinRpm * 0.10471975511965977,
        -in.backSpinRpm * 0.10471975511965977);

    flight::AeroTableLookup tableX(s.aero);
    flight::FlightWorkspace workspace;
    flight::FlightRecord flt;
    const auto fly = [&](flight::FlightKind kind, const Vec3& v, const Vec3& w) {
        const auto frame = flight::Global2Trajectory(up, v, w);
        FlightStart f{kind,
                      {0.0, 0.0, 0.0},
                      {0.0, 0.0, 0.0, frame.v[0], frame.v[1], frame.v[2], 0.0, 0.0, 0.0,
                       frame.w[0], frame.w[1], frame.w[2]}};
        phases.flights.push_back(f);
        flight::awTrajectory(kind, f.wRef, f.start, phases.rho, phases.mu, phases.g, tableX, flt,
                             workspace);
        flight::Trajectory2Global(transpose(frame.T), flt);
    };
    struct Ball {
        Vec3 v, w;
        double angle, speed;
    };
    const auto impact = [&](bool first) {
        const Vec3 v{flt.xd.back(), flt.yd.back(), flt.zd.back()};
        const Vec3 w{flt.txd.back(), flt.tyd.back(), flt.tzd.back()};
        const auto frame =
            first ? bounce::Global2ReboundVertical(v, w) : bounce::Global2Rebound(up, v, w);
        phases.impacts.push_back({frame.vx, frame.vy, frame.wz});
        const auto last = bounce::ReboundLastSample(frame.vx, frame.vy, frame.wz, s.ground);
        const auto exit = bounce::Rebound2Global(transpose(frame.M), last.xd, last.yd, last.tzd);
        return Ball{exit.v, exit.w, exit.elevation, std::sqrt(dot(exit.v, exit.v))};
    };

    fly(flight::FlightKind::launch, launch.v, launch.w);
    Ball ball = impact(true);
    int impacts = 1;
    double hopHeight = 0.025551694708607655;
    while (ball.angle > settings.minHopAng && ball.speed > settings.minHopSpd &&
           impacts <= settings.maxHops && hopHeight > settings.minHopHt) {
        fly(flight::FlightKind::hop, ball.v, ball.w);
        ball = impact(false);
        ++impacts;
        hopHeight = flt.zMax;
    }
    const auto rollFrame = roll::Global2Roll(up, ball.v, ball.w);
    phases.rollVx = rollFrame.vx;
    phases.rollWy = rollFrame.wy;

    // The walk must be the shot's.
    const driver::ShotResult shot =
        driver::simulateShot(settings, in, s.ground, s.aero, {0.0, 0.0, 0.0});
    if (shot.summary.nHops + 1.0 != static_cast<double>(phases.impacts.size())) {
        throw std::logic_error("the phases of the benchmark are not those of the shot");
    }
    return phases;
}

// The integration of a flight up to the step that crosses the ground plane,
// and nothing else: the part of a flight that no shot can do without.
struct StopAtTheGround {
    bool operator()(const flight::OdeSolution<12>& out) const
    {
        const std::size_t n = out.size();
        return n >= 2 && out.y[n - 2][4] >= 0.0 && out.y[n - 1][4] <= 0.0;
    }
};

}  // namespace arcwell::bench
