// The roll to rest after the last bounce of each club's shot.
#include <benchmark/benchmark.h>

#include <string>

#include "roll/Roll.h"
#include "shotPhases.h"

namespace {

using namespace arcwell;

// Times the roll alone: phasesOf plays one whole shot before the timed loop to get the roll's
// starting speeds, and each iteration then repeats roll::Roll from them into the same record.
void BM_Roll(benchmark::State& state, const bench::Club& club)
{
    const bench::ShotPhases phases = bench::phasesOf(club);
    const tables::GroundRow& g = bench::surfaces().ground;
    roll::RollRecord r;
    for (auto _ : state) {
        roll::Roll(phases.rollVx, phases.rollWy, g.mu, g.stimp, phases.g, r);
        benchmark::DoNotOptimize(r);
    }
    // The last filled sample, at width() - 1, holds the resting distance.
    state.counters["distance_m"] = r.x[static_cast<std::size_t>(r.width() - 1)];
}

const int registered = [] {
    for (const bench::Club& club : bench::clubs) {
        benchmark::RegisterBenchmark(("BM_Roll/" + std::string(club.name)).c_str(), BM_Roll, club);
    }
    return 0;
}();

}  // namespace
