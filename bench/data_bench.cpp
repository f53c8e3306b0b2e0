// Whole shots on the shipped data files, club by club and surface by surface:
// the ground rows set how long the ball stays in the ground, which is most of
// a shot's cost. Set ARCWELL_BENCH_OTHER_DATA to a directory holding another
// aero.bin and grnd.bin (an earlier version, a candidate) to time the same
// shots on both in one run, for ratios:
//
//   ARCWELL_BENCH_OTHER_DATA=/tmp/old build/bench/data_bench
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "arcwell/arcwell.hpp"

namespace {

struct Case {
    const char* name;
    arcwell::Launch launch;
    int surface;
};

// Tour averages (TrackMan, about 2014) on the surfaces where they land.
const Case cases[] = {
    {"driver/firm_fairway", {167.0, 10.9, 0.0, 2686.0, 0.0}, 5},
    {"7iron/firm_fairway", {120.0, 16.3, 0.0, 7097.0, 0.0}, 5},
    {"pw/firm_fairway", {102.0, 24.2, 0.0, 9304.0, 0.0}, 5},
    {"7iron/tournament_green", {120.0, 16.3, 0.0, 7097.0, 0.0}, 2},
    {"pw/tournament_green", {102.0, 24.2, 0.0, 9304.0, 0.0}, 2},
    {"driver/rough", {167.0, 10.9, 0.0, 2686.0, 0.0}, 7},
    {"driver/bunker", {167.0, 10.9, 0.0, 2686.0, 0.0}, 8},
};

void shot(benchmark::State& state, std::shared_ptr<const arcwell::Tables> tables, const Case& c)
{
    arcwell::Simulator simulator(*tables);
    arcwell::Conditions conditions;
    conditions.temperature = 75.0;
    conditions.latitude = 35.0;
    conditions.surface = c.surface;
    for (auto _ : state) {
        const arcwell::Shot s = simulator.simulate(c.launch, conditions);
        benchmark::DoNotOptimize(s.summary.totalDist);
    }
}

void registerOn(const std::string& label, const std::string& directory)
{
    const auto tables = std::make_shared<const arcwell::Tables>(directory);
    for (const Case& c : cases) {
        benchmark::RegisterBenchmark((label + "/" + c.name).c_str(), shot, tables, c);
    }
}

const bool registered = [] {
    registerOn("shipped", ARCWELL_DATA_DIR);
    if (const char* other = std::getenv("ARCWELL_BENCH_OTHER_DATA")) {
        registerOn("other", other);
    }
    return true;
}();

}  // namespace
