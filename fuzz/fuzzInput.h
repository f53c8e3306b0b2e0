// What the fuzz targets share: the input bytes as a file, and the decoding of
// little-endian values straight from those bytes for the targets' own checks.
#pragma once

#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "testing/dataFiles.h"

namespace arcwell::fuzzing {

// One scratch directory per process, so that parallel fuzzing jobs never
// share a file; it is removed when the process exits normally.
inline std::string writeInput(const char* name, const std::uint8_t* data, std::size_t size)
{
    static const testing::ScratchDirectory scratch;
    const std::string path = (scratch.path() / name).string();
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (out == nullptr || (size > 0 && std::fwrite(data, 1, size, out) != size)) {
        std::abort();
    }
    std::fclose(out);
    return path;
}

inline std::int32_t int32At(const std::uint8_t* data, std::size_t offset)
{
    std::uint32_t raw = 0;
    for (int b = 3; b >= 0; --b) {
        raw = (raw << 8) | data[offset + static_cast<std::size_t>(b)];
    }
    return static_cast<std::int32_t>(raw);
}

inline double doubleAt(const std::uint8_t* data, std::size_t offset)
{
    std::uint64_t raw = 0;
    for (int b = 7; b >= 0; --b) {
        raw = (raw << 8) | data[offset + static_cast<std::size_t>(b)];
    }
    return std::bit_cast<double>(raw);
}

inline bool sameBits(double a, double b)
{
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

// A disagreement with the target's own model of the file is a finding too.
inline void require(bool condition)
{
    if (!condition) {
        __builtin_trap();
    }
}

}  // namespace arcwell::fuzzing
