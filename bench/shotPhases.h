// The three clubs of the benchmarks (PGA tour averages: driver, 7 iron,
// pitching wedge, at 59 F, 29.92 inHg, 50 % humidity, sea level, latitude 40
// degrees) on the synthetic aero table and the firm fairway, and the inputs
// of every phase of their shots, so that each phase can be timed alone.
//
// ShotPhases keeps what each phase of the core's shot was handed, as the
// shot's observer is told it.
#pragma once

#include <array>
#include <vector>

#include "driver/GetSettings.h"
#include "driver/ShotInputs.h"
#include "driver/simulateShot.h"
#include "flight/LookupAeroTable.h"
#include "flight/awTrajectory.h"
#include "testing/syntheticTables.h"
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
    struct Recorder : driver::ShotObserver {
        ShotPhases phases;
        void air(double rho, double mu, double g) override
        {
            phases.rho = rho;
            phases.mu = mu;
            phases.g = g;
        }
        void flight(flight::FlightKind kind, const Vec3& wRef,
                    const std::array<double, 12>& start) override
        {
            phases.flights.push_back({kind, wRef, start});
        }
        void impact(double vx, double vy, double wz) override
        {
            phases.impacts.push_back({vx, vy, wz});
        }
        void roll(double vx, double wy) override
        {
            phases.rollVx = vx;
            phases.rollWy = wy;
        }
    };
    const driver::ShotInputs in = inputsOf(club);
    const Surfaces& s = surfaces();
    flight::AeroTableLookup tableX(s.aero);
    driver::ShotWorkspace workspace;
    Recorder recorder;
    workspace.observer = &recorder;
    driver::simulateShot(settingsOf(in), in, s.ground, tableX, {0.0, 0.0, 0.0}, workspace);
    return recorder.phases;
}

// The integration of a flight up to the step that crosses the ground plane,
// and nothing else: the part of a flight that no shot can do without.
struct StopAtTheGround {
    bool operator()(const numeric::OdeSolution<12>& out) const
    {
        const std::size_t n = out.size();
        return n >= 2 && out.y[n - 2][4] >= 0.0 && out.y[n - 1][4] <= 0.0;
    }
};

}  // namespace arcwell::bench
