// Writes the seed corpora of the fuzz targets: fuzz_seeds <directory> creates
// <directory>/ground_reader and <directory>/aero_reader with complete files
// and a few that end early or carry odd extents.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/dataFiles.h"

namespace {

using namespace arcwell::testing;

void writeSeed(const std::filesystem::path& directory, const std::string& name, const Bytes& bytes)
{
    std::filesystem::create_directories(directory);
    std::ofstream(directory / name, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

AeroFileTable grid(int t, std::int32_t rows, std::int32_t cols)
{
    AeroFileTable table{rows, cols, {}};
    for (int i = 0; i < rows; ++i) {
        for (int j = 0; j < cols; ++j) {
            // Rising along rows and columns, as the coefficient lookup wants them.
            table.cells.push_back({0.1 * (j + 1), 5e4 * (i + 1) * t, 0.2 + 0.01 * i, 0.25 + 0.01 * j,
                                   0.0});
        }
    }
    return table;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <corpus directory>\n", argv[0]);
        return 2;
    }
    const std::filesystem::path root = argv[1];

    std::vector<GroundFileRow> rows;
    for (int r = 0; r < 8; ++r) {
        rows.push_back({r + 1, 1e5 * (r + 1), 300.0, 5e3, 0.01, 0.4, 10.0 + r, 1.0});
    }
    const Bytes ground = groundFile(8, rows);
    writeSeed(root / "ground_reader", "complete", ground);
    writeSeed(root / "ground_reader", "short", truncated(ground, 60));

    const Bytes aero = aeroFile({'A', 'W', 'T'}, 1.5e-2, 0.75, {grid(1, 2, 2), grid(2, 3, 2)});
    writeSeed(root / "aero_reader", "complete", aero);
    writeSeed(root / "aero_reader", "larger", aeroFile({0, 0, 0}, 0.0, 1.0, {grid(1, 4, 5), grid(2, 6, 3)}));
    writeSeed(root / "aero_reader", "single", aeroFile({0, 0, 0}, 0.0, 1.0, {grid(1, 1, 1), grid(2, 1, 1)}));
    writeSeed(root / "aero_reader", "cut in tableX", truncated(aero, aero.size() - 13));
    writeSeed(root / "aero_reader", "no columns", aeroFile({0, 0, 0}, 0.0, 1.0, {grid(1, 2, 0)}));
    writeSeed(root / "aero_reader", "negative", aeroFile({0, 0, 0}, 0.0, 1.0, {{-1, 2, {}}}));
    writeSeed(root / "aero_reader", "huge", aeroFile({0, 0, 0}, 0.0, 1.0, {{40000, 40000, grid(1, 1, 2).cells}}));

    // A stream: a shot, a heartbeat and a status, the first split by its read size byte.
    const std::string shot =
        R"({"DeviceID":"LM","Units":"Yards","ShotNumber":1,"APIversion":"1","BallData":)"
        R"({"Speed":147.5,"SpinAxis":-13.2,"TotalSpin":3250.0,"BackSpin":2500.0,"SideSpin":-800.0,)"
        R"("HLA":2.3,"VLA":14.3},"ShotDataOptions":{"ContainsBallData":true,"IsHeartBeat":false}})";
    const std::string stream = "\x07" + shot + "\n" +
                               R"({"ShotDataOptions":{"IsHeartBeat":true}}{"ShotDataOptions":)"
                               R"({"ContainsBallData":false,"LaunchMonitorIsReady":true}})";
    writeSeed(root / "open_connect", "session", stream);
    return 0;
}
