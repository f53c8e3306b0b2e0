// What the range page costs besides the shots themselves: one shot's page
// JSON (thinning its path) against simulating it, and a whole page of 1,000
// shots written out, on the shipped data.
#include <benchmark/benchmark.h>

#include "arcwell/model.hpp"
#include "page/rangePage.h"
#include "page/rangeShot.h"

namespace {

arcwell::ShotInput driver()
{
    arcwell::ShotInput input;
    input.ballSpeed = 167.0;
    input.launch = 10.9;
    input.backSpin = 2686.0;
    input.sideSpin = 300.0;
    return input;
}

const arcwell::Tables& tables()
{
    static const arcwell::Tables shipped(ARCWELL_DATA);
    return shipped;
}

void BM_ShotSimulated(benchmark::State& state)
{
    arcwell::Simulator simulator(tables());
    const arcwell::ShotInput input = driver();
    for (auto _ : state) {
        benchmark::DoNotOptimize(simulator.simulate(input));
    }
}
BENCHMARK(BM_ShotSimulated);

void BM_ShotAsPageJson(benchmark::State& state)
{
    const arcwell::ResolvedInput resolved = arcwell::resolve(driver(), tables());
    const arcwell::Result result = arcwell::simulate(driver(), tables());
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            arcwell::app::rangeShotJson({"D", ""}, resolved.launch, resolved.conditions, result));
    }
}
BENCHMARK(BM_ShotAsPageJson);

void BM_PageOf1000Shots(benchmark::State& state)
{
    const arcwell::ResolvedInput resolved = arcwell::resolve(driver(), tables());
    const arcwell::Result result = arcwell::simulate(driver(), tables());
    nlohmann::ordered_json session = arcwell::app::rangeSessionJson("bench", false);
    for (int k = 0; k < 1000; ++k) {
        session["shots"].push_back(
            arcwell::app::rangeShotJson({"D", ""}, resolved.launch, resolved.conditions, result));
    }
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string page = arcwell::app::rangePage(session);
        bytes = page.size();
        benchmark::DoNotOptimize(page.data());
    }
    state.counters["page_MB"] = static_cast<double>(bytes) / 1e6;
}
BENCHMARK(BM_PageOf1000Shots)->Unit(benchmark::kMillisecond);

}  // namespace
