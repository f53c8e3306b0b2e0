// One launch optimisation on the shipped data: the time of a search, and the
// shots it takes, beside the time of one shot in the same precision.
#include <benchmark/benchmark.h>

#include "arcwell/optimize.hpp"

namespace {

const arcwell::Tables& shipped()
{
    static const arcwell::Tables tables(ARCWELL_DATA_DIR);
    return tables;
}

arcwell::OptimizeRequest request(double ballSpeed, bool window)
{
    arcwell::OptimizeRequest rq;
    rq.shot.ballSpeed = ballSpeed;
    if (window) {
        rq.landingAngle = arcwell::Interval{40.0, 90.0};
        rq.launch = {8.0, 14.0};
    }
    return rq;
}

void optimize(benchmark::State& state)
{
    const arcwell::OptimizeRequest rq = request(static_cast<double>(state.range(0)), state.range(1));
    int shots = 0;
    for (auto _ : state) {
        const arcwell::Optimum o = arcwell::optimize(rq, shipped());
        shots = o.shots;
        benchmark::DoNotOptimize(o.value);
    }
    state.counters["shots"] = shots;
}
BENCHMARK(optimize)->ArgsProduct({{100, 160}, {0, 1}})->ArgNames({"mph", "window"})
    ->Unit(benchmark::kMillisecond);

void oneFastShot(benchmark::State& state)
{
    arcwell::Simulator simulator(shipped());
    arcwell::ShotInput in;
    in.ballSpeed = 160.0;
    in.launch = 14.0;
    in.backSpin = 2500.0;
    in.precision = arcwell::Precision::fast;
    for (auto _ : state) {
        benchmark::DoNotOptimize(simulator.simulate(in).carry);
    }
}
BENCHMARK(oneFastShot)->Unit(benchmark::kMicrosecond);

}  // namespace
