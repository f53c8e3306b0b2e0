// The native side of the WebAssembly module's benchmark (bench/wasm_bench.js,
// run together by bench/wasm_vs_native.sh): the same call the module makes
// for a shot, the public model's Simulator on the shipped tables, for the
// three clubs in both precisions, the named result without and with its path.
#include <benchmark/benchmark.h>

#include <string>

#include "arcwell/arcwell.hpp"
#include "shotPhases.h"

namespace arcwell {
namespace {

void BM_ModelShot(benchmark::State& state, const bench::Club& club, Precision precision,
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

void registerBenchmarks()
{
    for (const bench::Club& club : bench::clubs) {
        for (const auto& [label, precision] :
             {std::pair{"exact", Precision::exact}, std::pair{"fast", Precision::fast}}) {
            const std::string name = "BM_ModelShot/" + std::string(club.name) + "/" + label;
            benchmark::RegisterBenchmark(name.c_str(), BM_ModelShot, club, precision,
                                         PathOutput::none)
                ->Unit(benchmark::kMicrosecond);
            benchmark::RegisterBenchmark((name + "/path").c_str(), BM_ModelShot, club, precision,
                                         PathOutput::full)
                ->Unit(benchmark::kMicrosecond);
        }
    }
}

const int registered = (registerBenchmarks(), 0);

}  // namespace
}  // namespace arcwell
