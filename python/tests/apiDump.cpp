// Reference results for the Python tests, straight from the C++ API: reads
// shots from standard input, one a line,
//   ballSpeed launch direction spinA spinB temperature pressure humidity
//   altitude latitude windSpeed windFrom surface axisForm
// each as the 16 hex digits of the double's bits, the surface's included
// (spinA, spinB are back and side spin, or total spin and spin axis when
// axisForm is 1), with the tables of the directory in argv[1], and writes
// per shot either
//   ok <aeroAngle> <37 summary values>  then  path <n>  and 28 lines of n values
// with every double as the 16 hex digits of its bits, or
//   outOfRange <report>  /  error <report>   (the C core's report)
// with the report's bytes in hex.
#include <bit>
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "arcwell/arcwell.hpp"

namespace {

void putBits(double value)
{
    std::printf(" %016llx", static_cast<unsigned long long>(std::bit_cast<std::uint64_t>(value)));
}

void putText(const char* kind, const std::string& text)
{
    std::printf("%s ", kind);
    for (unsigned char c : text) {
        std::printf("%02x", c);
    }
    std::printf("\n");
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DATA_DIRECTORY < shots\n", argv[0]);
        return 2;
    }
    const arcwell::Tables tables(argv[1]);
    std::string line;
    while (std::getline(std::cin, line)) {
        std::istringstream in(line);
        std::vector<double> v;
        std::string word;
        while (in >> word && v.size() < 14) {
            v.push_back(std::bit_cast<double>(std::stoull(word, nullptr, 16)));
        }
        if (v.size() != 14) {
            std::fprintf(stderr, "cannot read the shot: %s\n", line.c_str());
            return 2;
        }
        const double speed = v[0], launch = v[1], direction = v[2], spinA = v[3], spinB = v[4];
        arcwell::Conditions c;
        c.temperature = v[5];
        c.pressure = v[6];
        c.humidity = v[7];
        c.altitude = v[8];
        c.latitude = v[9];
        c.windSpeed = v[10];
        c.windFrom = v[11];
        c.surface = static_cast<int>(v[12]);
        const bool axisForm = v[13] == 1.0;
        const arcwell::Launch l =
            axisForm ? arcwell::Launch::fromSpinAxis(speed, launch, direction, spinA, spinB)
                          : arcwell::Launch{speed, launch, direction, spinA, spinB};
        try {
            const arcwell::Shot shot = arcwell::simulate(l, c, tables);
            std::printf("ok");
            putBits(shot.aeroAngle);
            for (const auto& [name, field] : arcwell::summaryFields) {
                putBits(shot.summary.*field);
            }
            std::printf("\npath %zu\n", shot.path.size());
            for (const auto& [name, field] : arcwell::pathFields) {
                for (double value : shot.path.*field) {
                    putBits(value);
                }
                std::printf("\n");
            }
        } catch (const arcwell::OutOfRange& e) {
            putText("outOfRange", e.report());
        } catch (const arcwell::Error& e) {
            putText("error", e.report());
        }
    }
    return 0;
}
