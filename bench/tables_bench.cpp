// The two file reads that the C entry point does on every call: the ground
// table and the aero tables (the synthetic table written as both), from a
// scratch directory.
#include <benchmark/benchmark.h>

#include "shotPhases.h"
#include "testing/dataFiles.h"
#include "tables/FileTable.h"
#include "tables/ReadGroundTable.h"
#include "tables/awReadAeroTableIX.h"

namespace {

using namespace arcwell;

struct Files {
    Files()
    {
        aero = dir.write("aero.bin", testing::aeroFileOf(bench::surfaces().aero)).string();
        ground = dir.write("grnd.bin", testing::groundFile(8, {testing::groundFileRow(
                                                                  5, bench::surfaces().ground)}))
                     .string();
    }
    testing::ScratchDirectory dir;
    std::string aero;
    std::string ground;
};

const Files& files()
{
    static const Files f;
    return f;
}

void BM_ReadGroundTable(benchmark::State& state)
{
    tables::FileTable table;
    for (auto _ : state) {
        const tables::GroundTable g = tables::ReadGroundTable(table, files().ground);
        benchmark::DoNotOptimize(g);
    }
}
BENCHMARK(BM_ReadGroundTable)->Unit(benchmark::kMicrosecond);

void BM_ReadAeroTables(benchmark::State& state)
{
    tables::FileTable table;
    for (auto _ : state) {
        const tables::AeroTables a = tables::awReadAeroTableIX(table, files().aero);
        benchmark::DoNotOptimize(a);
    }
}
BENCHMARK(BM_ReadAeroTables)->Unit(benchmark::kMicrosecond);

}  // namespace
