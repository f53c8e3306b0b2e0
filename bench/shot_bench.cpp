// Whole shots of a driver, a 7 iron and a wedge: through the core with the
// early stop of the flights and with every flight integrated to 15 s, through
// the C++ API (a Simulator, and the free function) and through the C entry
// point, which reads both data files on every call; the work no shot can do
// without; and the throughput of a batch of shots on several threads.
//
// Built twice: as shot_bench, and as shot_bench_counting on a core compiled
// with ARCWELL_COUNT_EVALUATIONS, which reports the evaluations of the
// equations of flight and of the soil model per shot instead of times.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "bounce/ReboundAtPrecision.h"
#include "bounce/ReboundLastSample.h"
#include "driver/requireFiniteShot.h"
#include "driver/simulateShot.h"
#include "flight/LookupAeroTable.h"
#include "flight/TrajectoryEqns.h"
#include "flight/awTrajectory.h"
#include "numeric/odeDP45.h"
#include "shotPhases.h"

#if defined(ARCWELL_COUNT_EVALUATIONS)
#include "runtime/evaluationCounts.h"
#else
#include "Arcwell.h"
#include "arcwell/arcwell.hpp"
#include "testing/dataFiles.h"
#endif

namespace {

using namespace arcwell;
using bench::Club;
using bench::clubs;

// One shot through the core with its storage kept from shot to shot.
struct Core {
    explicit Core(bool integrateToEnd,
                  bounce::ImpactPrecision impacts = bounce::ImpactPrecision::exact)
        : tableX(bench::surfaces().aero), precision(impacts)
    {
        workspace.flight.integrateToEnd = integrateToEnd;
    }

    driver::ShotResult shot(const Club& club)
    {
        const driver::ShotInputs in = bench::inputsOf(club);
        return driver::simulateShot(bench::settingsOf(in), in, bench::surfaces().ground, tableX,
                                    {0.0, 0.0, 0.0}, workspace, precision);
    }

    flight::AeroTableLookup tableX;
    bounce::ImpactPrecision precision;
    driver::ShotWorkspace workspace;
};

// The flights up to the step that crosses the ground, without their records,
// and the steps of the impacts: what no shot can do without.
void unavoidableWork(const bench::ShotPhases& phases, flight::AeroTableLookup& tableX,
                     numeric::OdeSolution<12>& ode)
{
    for (const bench::FlightStart& f : phases.flights) {
        const flight::FlightParameters p =
            flight::flightParameters(f.kind, f.wRef, phases.rho, phases.mu, phases.g);
        numeric::odeDP45([&](const flight::FlightState& y) { return flight::TrajectoryEqns(y, p, tableX); },
                        flight::flightState(f.start), flight::maxStep(f.kind), ode,
                        bench::StopAtTheGround{});
    }
    for (const bench::ImpactStart& i : phases.impacts) {
        const bounce::ReboundLast last =
            bounce::ReboundLastSample(i.vx, i.vy, i.wz, bench::surfaces().ground);
        benchmark::DoNotOptimize(last);
    }
}

#if defined(ARCWELL_COUNT_EVALUATIONS)

// Evaluations of the equations of flight and of the soil model per shot.
void BM_Evaluations(benchmark::State& state, const Club& club, bool integrateToEnd,
                    bounce::ImpactPrecision precision)
{
    Core core(integrateToEnd, precision);
    std::uint64_t flightEvaluations = 0;
    std::uint64_t soilEvaluations = 0;
    for (auto _ : state) {
        runtime::evaluationCounts = {};
        const driver::ShotResult result = core.shot(club);
        benchmark::DoNotOptimize(result);
        flightEvaluations += runtime::evaluationCounts.flight;
        soilEvaluations += runtime::evaluationCounts.soil;
    }
    const auto perShot = benchmark::Counter::kAvgIterations;
    state.counters["flightEvals"] = benchmark::Counter(static_cast<double>(flightEvaluations), perShot);
    state.counters["soilEvals"] = benchmark::Counter(static_cast<double>(soilEvaluations), perShot);
}

void BM_UnavoidableEvaluations(benchmark::State& state, const Club& club)
{
    const bench::ShotPhases phases = bench::phasesOf(club);
    flight::AeroTableLookup tableX(bench::surfaces().aero);
    numeric::OdeSolution<12> ode;
    std::uint64_t flightEvaluations = 0;
    std::uint64_t soilEvaluations = 0;
    for (auto _ : state) {
        runtime::evaluationCounts = {};
        unavoidableWork(phases, tableX, ode);
        flightEvaluations += runtime::evaluationCounts.flight;
        soilEvaluations += runtime::evaluationCounts.soil;
    }
    const auto perShot = benchmark::Counter::kAvgIterations;
    state.counters["flightEvals"] = benchmark::Counter(static_cast<double>(flightEvaluations), perShot);
    state.counters["soilEvals"] = benchmark::Counter(static_cast<double>(soilEvaluations), perShot);
    state.counters["flights"] = static_cast<double>(phases.flights.size());
    state.counters["impacts"] = static_cast<double>(phases.impacts.size());
}

void registerBenchmarks()
{
    for (const Club& club : clubs) {
        const std::string name = club.name;
        benchmark::RegisterBenchmark(("BM_Evaluations/" + name + "/earlyStop").c_str(),
                                     BM_Evaluations, club, false, bounce::ImpactPrecision::exact)
            ->Iterations(20);
        benchmark::RegisterBenchmark(("BM_Evaluations/" + name + "/fullIntegration").c_str(),
                                     BM_Evaluations, club, true, bounce::ImpactPrecision::exact)
            ->Iterations(20);
        benchmark::RegisterBenchmark(("BM_Evaluations/" + name + "/fastImpacts").c_str(),
                                     BM_Evaluations, club, false, bounce::ImpactPrecision::fast)
            ->Iterations(20);
        benchmark::RegisterBenchmark(("BM_Evaluations/" + name + "/referenceImpacts").c_str(),
                                     BM_Evaluations, club, false, bounce::ImpactPrecision::reference)
            ->Iterations(20);
        benchmark::RegisterBenchmark(("BM_UnavoidableEvaluations/" + name).c_str(),
                                     BM_UnavoidableEvaluations, club)->Iterations(20);
    }
}

#else

void BM_ShotCore(benchmark::State& state, const Club& club, bool integrateToEnd)
{
    Core core(integrateToEnd);
    for (auto _ : state) {
        const driver::ShotResult result = core.shot(club);
        benchmark::DoNotOptimize(result);
    }
    state.counters["stoppedEarly"] = static_cast<double>(core.workspace.flightsStoppedEarly) /
                                     static_cast<double>(state.iterations());
}

// The whole shot with its impacts at each precision; read as ratios to exact.
void BM_ShotAtPrecision(benchmark::State& state, const Club& club, bounce::ImpactPrecision precision)
{
    Core core(false, precision);
    for (auto _ : state) {
        const driver::ShotResult result = core.shot(club);
        benchmark::DoNotOptimize(result);
    }
}

// The same on the shipped tables (firm fairway): longer, softer contacts than
// the synthetic fairway's, and the figures the precision study's are taken on.
void BM_ShippedShotAtPrecision(benchmark::State& state, const Club& club, Precision precision)
{
    Simulator simulator(Tables(std::string(ARCWELL_DATA_DIR)));
    const Launch launch{club.mph, club.launchDeg, 0.0, club.backSpinRpm, 0.0};
    Conditions conditions;
    conditions.precision = precision;
    for (auto _ : state) {
        const Shot shot = simulator.simulate(launch, conditions);
        benchmark::DoNotOptimize(shot);
    }
}

// The named result of the public model on the shipped tables, with its path
// and without (PathOutput::none, what batches and the server ask for).
void BM_ShotPathOrNot(benchmark::State& state, const Club& club, Precision precision,
                      PathOutput path)
{
    Simulator simulator(Tables(std::string(ARCWELL_DATA_DIR)));
    ShotInput input;
    input.ballSpeed = club.mph;
    input.launch = club.launchDeg;
    input.backSpin = club.backSpinRpm;
    input.precision = precision;
    for (auto _ : state) {
        const Result result = simulator.simulate(input, path);
        benchmark::DoNotOptimize(result);
    }
}

// The last check of every completed shot, on the club's result: compared
// with BM_Shot/core, the share of a shot that the check costs.
void BM_FiniteCheck(benchmark::State& state, const Club& club)
{
    Core core(false);
    const driver::ShotResult result = core.shot(club);
    for (auto _ : state) {
        driver::requireFiniteShot(result.summary, result.path);
        benchmark::ClobberMemory();
    }
}

void BM_Unavoidable(benchmark::State& state, const Club& club)
{
    const bench::ShotPhases phases = bench::phasesOf(club);
    flight::AeroTableLookup tableX(bench::surfaces().aero);
    numeric::OdeSolution<12> ode;
    for (auto _ : state) {
        unavoidableWork(phases, tableX, ode);
    }
}

// Both data files in a scratch directory, as "aero.bin" and "grnd.bin" with
// the firm fairway as surface 5: what the C entry point reads on every call.
struct DataFiles {
    DataFiles()
    {
        dir.write("aero.bin", testing::aeroFileOf(bench::surfaces().aero));
        dir.write("grnd.bin",
                  testing::groundFile(8, {testing::groundFileRow(5, bench::surfaces().ground)}));
    }
    testing::ScratchDirectory dir;
};

const DataFiles& dataFiles()
{
    static const DataFiles files;
    return files;
}

void BM_ShotSimulator(benchmark::State& state, const Club& club)
{
    Simulator simulator(Tables(dataFiles().dir.path()));
    const Launch launch{club.mph, club.launchDeg, 0.0, club.backSpinRpm, 0.0};
    for (auto _ : state) {
        const Shot shot = simulator.simulate(launch, Conditions{});
        benchmark::DoNotOptimize(shot);
    }
}

// The same shot through the public model: checks, units, the air from the
// altitude, the named result and its path.
void BM_ShotModel(benchmark::State& state, const Club& club)
{
    Simulator simulator(Tables(dataFiles().dir.path()));
    ShotInput input;
    input.ballSpeed = club.mph;
    input.launch = club.launchDeg;
    input.backSpin = club.backSpinRpm;
    for (auto _ : state) {
        const Result result = simulator.simulate(input);
        benchmark::DoNotOptimize(result);
    }
}

void BM_ShotSimulateFunction(benchmark::State& state, const Club& club)
{
    const Tables tables(dataFiles().dir.path());
    const Launch launch{club.mph, club.launchDeg, 0.0, club.backSpinRpm, 0.0};
    for (auto _ : state) {
        const Shot shot = simulate(launch, Conditions{}, tables);
        benchmark::DoNotOptimize(shot);
    }
}

void BM_ShotArcwell(benchmark::State& state, const Club& club)
{
    const testing::InDirectory here(dataFiles().dir.path());
    b_emxArray_struct1_T_1x1 path;
    emxInit_b_emxArray_struct1_T_1x1(&path);
    struct0_T summary;
    const driver::ShotInputs in = bench::inputsOf(club);
    for (auto _ : state) {
        Arcwell(in.ballSpdMph, in.backSpinRpm, in.launchAngDeg, in.sideAngDeg, in.sideSpinRpm,
                in.in6, in.tempF, in.pressInHg, in.rhPct, in.altFt, in.latDeg, in.angDeg, &summary,
                path.data, path.size);
        benchmark::DoNotOptimize(summary);
    }
    emxDestroy_b_emxArray_struct1_T_1x1(path);
}

// Shots of the three clubs in turn on `threads` threads, each with a
// Simulator of its own on the shared tables.
void BM_Batch(benchmark::State& state, Precision precision)
{
    const int threads = static_cast<int>(state.range(0));
    Conditions conditions;
    conditions.precision = precision;
    constexpr int shotsPerThread = 60;
    const Tables tables(dataFiles().dir.path());
    for (auto _ : state) {
        std::vector<std::thread> pool;
        std::atomic<double> total{0.0};
        for (int k = 0; k < threads; ++k) {
            pool.emplace_back([&tables, &total, &conditions, k] {
                Simulator simulator(tables);
                double sum = 0.0;
                for (int i = 0; i < shotsPerThread; ++i) {
                    const Club& club = clubs[static_cast<std::size_t>(i + k) % clubs.size()];
                    const Launch launch{club.mph, club.launchDeg, 0.0, club.backSpinRpm, 0.0};
                    sum += simulator.simulate(launch, conditions).summary.totalDist;
                }
                total.fetch_add(sum);
            });
        }
        for (std::thread& t : pool) {
            t.join();
        }
        const double result = total.load();
        benchmark::DoNotOptimize(result);
    }
    state.SetItemsProcessed(state.iterations() * threads * shotsPerThread);
}

void registerBenchmarks()
{
    for (const Club& club : clubs) {
        const std::string name = club.name;
        benchmark::RegisterBenchmark(("BM_Shot/" + name + "/core").c_str(), BM_ShotCore, club, false)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("BM_Shot/" + name + "/coreFullIntegration").c_str(),
                                     BM_ShotCore, club, true)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("BM_Shot/" + name + "/simulator").c_str(), BM_ShotSimulator, club)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("BM_Shot/" + name + "/model").c_str(), BM_ShotModel, club)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("BM_Shot/" + name + "/simulateFunction").c_str(),
                                     BM_ShotSimulateFunction, club)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("BM_Shot/" + name + "/Arcwell").c_str(), BM_ShotArcwell, club)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("BM_Unavoidable/" + name).c_str(), BM_Unavoidable, club)
            ->Unit(benchmark::kMicrosecond);
        for (const auto& [label, precision] :
             {std::pair{"exact", bounce::ImpactPrecision::exact},
              std::pair{"fast", bounce::ImpactPrecision::fast},
              std::pair{"reference", bounce::ImpactPrecision::reference}}) {
            benchmark::RegisterBenchmark(("BM_ShotAtPrecision/" + name + "/" + label).c_str(),
                                         BM_ShotAtPrecision, club, precision)
                ->Unit(benchmark::kMicrosecond);
        }
        for (const auto& [label, precision] :
             {std::pair{"exact", Precision::exact}, std::pair{"fast", Precision::fast},
              std::pair{"reference", Precision::reference}}) {
            benchmark::RegisterBenchmark(("BM_ShippedShotAtPrecision/" + name + "/" + label).c_str(),
                                         BM_ShippedShotAtPrecision, club, precision)
                ->Unit(benchmark::kMicrosecond);
        }
        for (const auto& [label, precision] :
             {std::pair{"exact", Precision::exact}, std::pair{"fast", Precision::fast}}) {
            for (const auto& [pathLabel, path] :
                 {std::pair{"path", PathOutput::full}, std::pair{"noPath", PathOutput::none}}) {
                benchmark::RegisterBenchmark(
                    ("BM_ShotPathOrNot/" + name + "/" + label + "/" + pathLabel).c_str(),
                    BM_ShotPathOrNot, club, precision, path)
                    ->Unit(benchmark::kMicrosecond);
            }
        }
        benchmark::RegisterBenchmark(("BM_FiniteCheck/" + name).c_str(), BM_FiniteCheck, club)
            ->Unit(benchmark::kMicrosecond);
    }
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    auto* batch = benchmark::RegisterBenchmark("BM_Batch", BM_Batch, Precision::exact);
    batch->UseRealTime()->Unit(benchmark::kMillisecond);
    for (int n = 1; n < cores; n = n < 4 ? n + 1 : n + 2) {
        batch->Arg(n);
    }
    batch->Arg(cores);
    // Fast impacts on every core: the throughput of sweeps.
    benchmark::RegisterBenchmark("BM_BatchFast", BM_Batch, Precision::fast)
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond)
        ->Arg(cores);
}

#endif

const int registered = (registerBenchmarks(), 0);

}  // namespace
