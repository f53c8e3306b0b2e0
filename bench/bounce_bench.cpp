// One impact of a drive's first landing on a firm fairway.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>

#include "bounce/Global2Rebound.h"
#include "bounce/Rebound.h"
#include "support/syntheticTables.h"

namespace {

using namespace arcwell::bounce;

// A layer of 1 cm over a firmer base: the landing below sinks about 6 mm and
// leaves at about 43 % of its normal speed.
const arcwell::tables::GroundRow fairway = arcwell::testing::firmFairway();

// 30 m/s, 38° below the horizontal, 2400 rpm of back spin.
ReboundFrame landing()
{
    const double descent = 38.0 * 0.017453292519943295;
    const double speed = 30.0;
    const double backSpin = 2400.0 * 0.10471975511965977;
    return Global2ReboundVertical({speed * std::cos(descent), 0.0, -speed * std::sin(descent)},
                                  {0.0, -backSpin, 0.0});
}

void report(benchmark::State& state, const ReboundFrame& f, const BounceRecord& r)
{
    state.counters["steps"] = r.nPts - 1;
    state.counters["depth_mm"] = 1e3 * *std::max_element(r.y.begin(), r.y.end());
    state.counters["rebound"] = -r.yd.back() / f.vy;
}

// The record kept from impact to impact, as the shot does.
void BM_Rebound(benchmark::State& state)
{
    const ReboundFrame f = landing();
    BounceRecord r;
    for (auto _ : state) {
        Rebound(f.vx, f.vy, f.wz, fairway, r);
        benchmark::DoNotOptimize(r);
    }
    report(state, f, r);
}
BENCHMARK(BM_Rebound);

// A fresh record every time: the cost of growing the buffers.
void BM_ReboundFreshRecord(benchmark::State& state)
{
    const ReboundFrame f = landing();
    for (auto _ : state) {
        BounceRecord r;
        Rebound(f.vx, f.vy, f.wz, fairway, r);
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_ReboundFreshRecord);

}  // namespace
