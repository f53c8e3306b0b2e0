// Writes the seed corpora of the fuzz targets: fuzz_seeds <directory> creates
// <directory>/ground_reader and <directory>/aero_reader with complete files
// and a few that end early or carry odd extents, <directory>/shot_inputs with
// a few ordinary shots and <directory>/csv_reader with small batch files.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "testing/dataFiles.h"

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

// A shot as shot_inputs_fuzz decodes it: each value as a fraction of its
// scale in 8 little-endian bytes, the first byte even; the surface last.
Bytes shotInputs(const std::vector<double>& values, std::uint8_t surface)
{
    const double scale[] = {400.0, 180.0, 360.0, 22000.0, 200000.0, 1000.0,
                            200.0, 200.0, 200000.0, 180.0, 400.0, 720.0};
    Bytes bytes;
    for (std::size_t k = 0; k < values.size(); ++k) {
        const double fraction = values[k] / scale[k];
        auto raw = static_cast<std::uint64_t>(static_cast<std::int64_t>(fraction * 0x1p63));
        raw &= ~std::uint64_t{1};
        for (int b = 0; b < 8; ++b) {
            bytes.push_back(static_cast<char>((raw >> (8 * b)) & 0xff));
        }
    }
    bytes.push_back(static_cast<char>(surface));
    return bytes;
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

    // speed, launch, direction, back spin, side spin, temperature, pressure
    // above 29.92, humidity, altitude, latitude, wind speed, wind from
    writeSeed(root / "shot_inputs", "drive",
              shotInputs({167.0, 10.9, 0.0, 2686.0, 0.0, 59.0, 0.0, 50.0, 0.0, 40.0, 0.0, 0.0}, 5));
    writeSeed(root / "shot_inputs", "wedge in wind",
              shotInputs({102.0, 24.2, 3.0, 9304.0, -900.0, 90.0, -5.0, 20.0, 5000.0, 40.0, 15.0,
                          20.0},
                         5));
    writeSeed(root / "shot_inputs", "chip",
              shotInputs({20.0, 5.0, 0.0, 2000.0, 0.0, 59.0, 0.0, 50.0, 0.0, 40.0, 0.0, 0.0}, 3));

    const std::string csv = "name,ball-speed,launch,back-spin\ndrive,167,10.9,2686\n"
                            "\"quoted, name\",120,16.3,7097\r\n\nshort,1\n";
    writeSeed(root / "csv_reader", "batch", Bytes(csv));
    writeSeed(root / "csv_reader", "bom", Bytes("\xEF\xBB\xBF" "ball-speed\n150\n"));

    // A stream: a shot, a heartbeat and a status, the first split by its read size byte.
    const std::string shot =
        R"({"DeviceID":"LM","Units":"Yards","ShotNumber":1,"APIversion":"1","BallData":)"
        R"({"Speed":147.5,"SpinAxis":-13.2,"TotalSpin":3250.0,"BackSpin":2500.0,"SideSpin":-800.0,)"
        R"("HLA":2.3,"VLA":14.3},"ShotDataOptions":{"ContainsBallData":true,"IsHeartBeat":false}})";
    const std::string stream = "\x07" + shot + "\n" +
                               R"({"ShotDataOptions":{"IsHeartBeat":true}}{"ShotDataOptions":)"
                               R"({"ContainsBallData":false,"LaunchMonitorIsReady":true}})";
    writeSeed(root / "open_connect", "session", stream);
    // Nesting at the depth limit and past it, in values the reader looks at
    // and in one it carries.
    const std::string nested = "\x40" R"({"BallData":{"Speed":)" + std::string(40, '[') +
                               std::string(40, ']') + R"(,"VLA":{"a":)" + std::string(31, '[') +
                               std::string(31, ']') + "}}}";
    writeSeed(root / "open_connect", "nested", nested);
    return 0;
}
