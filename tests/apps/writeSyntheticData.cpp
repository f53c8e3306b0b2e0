// Writes aero.bin and grnd.bin built from the synthetic test tables into the
// directory given, for runs of the program that need data without the
// shipped files: the install check, timing a large batch, trying it out.
// Surfaces: 5 the firm fairway, 3 a softer one.
#include <cstdio>
#include <exception>

#include "testing/syntheticTables.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DIR\n", argv[0]);
        return 2;
    }
    try {
        using namespace arcwell::testing;
        const std::filesystem::path dir = argv[1];
        std::filesystem::create_directories(dir);
        auto soft = firmFairway();
        soft.c2 = 4e7;
        soft.stimp = 2.0;
        const Bytes ground =
            groundFile(8, {groundFileRow(5, firmFairway()), groundFileRow(3, soft)});
        const Bytes aero = aeroFileOf(syntheticAeroTable());
        for (const auto& [name, bytes] :
             {std::pair{"grnd.bin", &ground}, std::pair{"aero.bin", &aero}}) {
            std::ofstream out(dir / name, std::ios::binary | std::ios::trunc);
            out.write(bytes->data(), static_cast<std::streamsize>(bytes->size()));
            if (!out) {
                std::fprintf(stderr, "cannot write %s\n", (dir / name).c_str());
                return 1;
            }
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
