// The roll to rest after the last bounce.
#include <benchmark/benchmark.h>

#include "roll/Roll.h"

namespace {

using namespace arcwell::roll;

// 10 m/s with 100 rad/s of forward spin (rolling would be 468 rad/s): the ball
// slides first, then rolls out on a green of speed 3.
void BM_Roll(benchmark::State& state)
{
    RollRecord r;
    for (auto _ : state) {
        Roll(10.0, 100.0, 0.4, 3.0, 9.8, r);
        benchmark::DoNotOptimize(r);
    }
    state.counters["distance_m"] = r.x[r.width() - 1];
}
BENCHMARK(BM_Roll);

}  // namespace
