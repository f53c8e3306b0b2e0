// The launch flight of an average tour driver (167 mph, 10.9 degrees, 2686 rpm
// back spin; 59 F, 29.92 inHg, 50 % humidity, sea level, latitude 40 degrees)
// on a smooth synthetic aero table, and one evaluation of its equations.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <vector>

#include "driver/Environment.h"
#include "driver/Launch2Global.h"
#include "driver/awDensity.h"
#include "flight/Global2Trajectory.h"
#include "flight/TrajectoryEqns.h"
#include "flight/awTrajectory.h"
#include "flight/odeDP45.h"
#include "support/syntheticTables.h"
#include "tables/AeroTable.h"

namespace {

using namespace arcwell;

struct Launch {
    double rho;
    double mu;
    double g;
    std::array<double, 12> start;  // flight frame
};

Launch driverLaunch()
{
    constexpr double mph = 0.4470454360725027;
    constexpr double rpm = 0.10471975511965977;
    constexpr double degree = 0.017453292519943295;
    const double temperature = driver::airTemperature(59.0);
    double densityAltitude = 0.0;
    Launch launch;
    launch.rho = driver::awDensity(3376.8 * 29.92, temperature, 0.5, densityAltitude);
    launch.mu = driver::viscosity(temperature);
    launch.g = driver::gravity(40.0 * degree, 0.0);
    const driver::LaunchVectors global =
        driver::Launch2Global(167.0 * mph, 10.9 * degree, -0.0 * degree, -0.0 * rpm, -2686.0 * rpm);
    const flight::TrajectoryFrame frame = flight::Global2Trajectory({0.0, 0.0, 1.0}, global.v, global.w);
    launch.start = {0.0,        0.0,        0.0,        frame.v[0], frame.v[1], frame.v[2],
                    0.0,        0.0,        0.0,        frame.w[0], frame.w[1], frame.w[2]};
    return launch;
}

constexpr double metresToYards = 1.0936000000000001;

void BM_LaunchFlight(benchmark::State& state)
{
    const tables::AeroTable table = testing::syntheticAeroTable();
    const Launch launch = driverLaunch();
    flight::FlightRecord flt;
    for (auto _ : state) {
        flight::awTrajectory(flight::FlightKind::launch, {0.0, 0.0, 0.0}, launch.start, launch.rho,
                             launch.mu, launch.g, table, flt);
        // Through a const copy: GCC has miscompiled the read-write form of
        // DoNotOptimize on a double member.
        const double carry = flt.carry;
        benchmark::DoNotOptimize(carry);
    }

    // The integration once more, counting the evaluations of the equations.
    const flight::FlightParameters p = flight::flightParameters(
        flight::FlightKind::launch, {0.0, 0.0, 0.0}, launch.rho, launch.mu, launch.g);
    flight::AeroTableLookup lookup(table);
    long evaluations = 0;
    const flight::OdeSolution<12> ode = flight::odeDP45(
        [&](const flight::FlightState& y) {
            ++evaluations;
            return flight::TrajectoryEqns(y, p, lookup);
        },
        flight::flightState(launch.start), flight::maxStep(flight::FlightKind::launch));
    // The solve evaluates the equations once more at every sample.
    const auto samples = static_cast<double>(ode.size());
    state.counters["evalsPerFlight"] = static_cast<double>(evaluations) + samples;
    state.counters["integratorEvals"] = static_cast<double>(evaluations);
    state.counters["samples"] = samples;
    state.counters["landingSample"] = flt.nPts;
    state.counters["carryYd"] = flt.carry * metresToYards;
    state.counters["apexYd"] = flt.zMax * metresToYards;
}
BENCHMARK(BM_LaunchFlight)->Unit(benchmark::kMicrosecond);

// The same with the integrator's storage kept from one flight to the next.
void BM_LaunchFlightReusedWorkspace(benchmark::State& state)
{
    const tables::AeroTable table = testing::syntheticAeroTable();
    const Launch launch = driverLaunch();
    flight::FlightRecord flt;
    flight::FlightWorkspace workspace;
    for (auto _ : state) {
        flight::awTrajectory(flight::FlightKind::launch, {0.0, 0.0, 0.0}, launch.start, launch.rho,
                             launch.mu, launch.g, table, flt, workspace);
        // Through a const copy: GCC has miscompiled the read-write form of
        // DoNotOptimize on a double member.
        const double carry = flt.carry;
        benchmark::DoNotOptimize(carry);
    }
}
BENCHMARK(BM_LaunchFlightReusedWorkspace)->Unit(benchmark::kMicrosecond);

void BM_TrajectoryEqns(benchmark::State& state)
{
    const tables::AeroTable table = testing::syntheticAeroTable();
    const Launch launch = driverLaunch();
    const flight::FlightParameters p = flight::flightParameters(
        flight::FlightKind::launch, {0.0, 0.0, 0.0}, launch.rho, launch.mu, launch.g);
    flight::AeroTableLookup lookup(table);
    flight::FlightState y = flight::flightState(launch.start);
    y[4] = 20.0;  // in the air, where the wind profile takes its logarithm
    for (auto _ : state) {
        benchmark::ClobberMemory();  // y may have changed: evaluate again
        const flight::FlightState dy = flight::TrajectoryEqns(y, p, lookup);
        benchmark::DoNotOptimize(dy);
    }
}
BENCHMARK(BM_TrajectoryEqns);

}  // namespace
