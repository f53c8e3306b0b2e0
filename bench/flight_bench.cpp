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
#include "tables/AeroTable.h"

namespace {

using namespace arcwell;

// Normalised spin ratio 0 .. 0.5 by Reynolds number 2e4 .. 3e5: drag 0.21 to
// 0.35 with a mild crisis around 6e4 and growing with spin, lift rising with
// spin and levelling off from a spin ratio of about 0.3. srpA / Re + srpB is 1
// at Re = 1e5. The driver then carries about 276 yd with an apex of 33 yd,
// close to the published tour averages (275 yd, 32 yd).
tables::AeroTable syntheticTable()
{
    const std::vector<double> srpStar = {0.0,  0.05, 0.1,  0.15, 0.2, 0.25,
                                         0.3,  0.35, 0.4,  0.45, 0.5};
    const std::vector<double> re = {2e4, 3e4, 4e4,   5e4,   6e4,   7e4, 8e4,
                                    1e5, 1.25e5, 1.5e5, 1.75e5, 2e5, 2.5e5, 3e5};
    const int rows = static_cast<int>(re.size());
    const int cols = static_cast<int>(srpStar.size());
    tables::AeroTable t;
    t.tag = 103.0;
    t.srpA = 1000.0;
    t.srpB = 0.99;
    t.nRows = rows;
    t.nCols = cols;
    for (tables::Grid* grid : {&t.srpStar, &t.re, &t.cl, &t.cd, &t.cm}) {
        grid->rows = rows;
        grid->cols = cols;
        grid->values.assign(static_cast<std::size_t>(rows * cols), 0.0);
    }
    for (int i = 0; i < rows; ++i) {
        for (int j = 0; j < cols; ++j) {
            const double s = srpStar[static_cast<std::size_t>(j)];
            const double r = re[static_cast<std::size_t>(i)];
            const double crisis = 1.0 / (1.0 + std::exp((r - 6e4) / 6e3));
            t.srpStar(i, j) = s;
            t.re(i, j) = r;
            t.cl(i, j) = 0.25 * (1.0 - std::exp(-s / 0.1)) * (1.0 + 0.05 * r / 3e5);
            t.cd(i, j) = 0.21 + 0.06 * crisis + 0.15 * s;
            t.cm(i, j) = 0.0;
        }
    }
    t.reMin = re.front();
    t.reMax = re.back();
    t.srpStarMin = srpStar.front();
    t.srpStarMax = srpStar.back();
    return t;
}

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
    const tables::AeroTable table = syntheticTable();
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
    const tables::AeroTable table = syntheticTable();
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
    const tables::AeroTable table = syntheticTable();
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
