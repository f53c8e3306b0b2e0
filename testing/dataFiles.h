// Building blocks for tests (and fuzz seeds) that need the library's data files.
//
//   Bytes                 the raw contents of a file (a std::string of bytes).
//   appendInt32/Double    append one little-endian value, whatever the host order.
//   groundFile(header, rows)
//                         a complete 484-byte "grnd.bin": the header int32, 8 int32
//                         ids, then each of the seven value columns (c1, c2, c3, len,
//                         mu, stimp, xisofac) for 8 rows. Rows not given are zeros.
//   truncated(bytes, n)   the first n bytes (for short files).
//   aeroFile(leadIn, srpA, srpB, {tableI, tableX})
//                         an "aero.bin": 3 lead-in bytes, srpA, srpB, then per table
//                         its two int32 extents and its cells as given, row after
//                         row, five doubles each (srpStar, re, cl, cd, cm). The
//                         extents are written as given and need not match the
//                         cells, so inconsistent and short files are easy to make.
//   ScratchDirectory      a fresh directory under the system temp directory,
//                         removed with everything in it at destruction;
//                         write(name, bytes) creates a file there and returns its path.
//   InDirectory           runs the enclosing scope in a directory (the C entry point
//                         reads its files from the working directory) and goes back.
//
// Header-only and free of GoogleTest so that fuzz seed generators can use it.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include <stdlib.h>  // mkdtemp (POSIX)

namespace arcwell::testing {

using Bytes = std::string;

inline void appendInt32(Bytes& bytes, std::int32_t value)
{
    const auto raw = static_cast<std::uint32_t>(value);
    for (int b = 0; b < 4; ++b) {
        bytes.push_back(static_cast<char>((raw >> (8 * b)) & 0xFFu));
    }
}

inline void appendDouble(Bytes& bytes, double value)
{
    const auto raw = std::bit_cast<std::uint64_t>(value);
    for (int b = 0; b < 8; ++b) {
        bytes.push_back(static_cast<char>((raw >> (8 * b)) & 0xFFu));
    }
}

inline Bytes truncated(Bytes bytes, std::size_t length)
{
    if (length < bytes.size()) {
        bytes.resize(length);
    }
    return bytes;
}

struct GroundFileRow {
    std::int32_t id = 0;
    double c1 = 0.0;
    double c2 = 0.0;
    double c3 = 0.0;
    double len = 0.0;
    double mu = 0.0;
    double stimp = 0.0;
    double xisofac = 0.0;
};

// At most 8 rows are written; the file always holds 8 of each column.
inline Bytes groundFile(std::int32_t header, const std::vector<GroundFileRow>& rows)
{
    std::array<GroundFileRow, 8> all{};
    for (std::size_t r = 0; r < rows.size() && r < all.size(); ++r) {
        all[r] = rows[r];
    }
    Bytes bytes;
    appendInt32(bytes, header);
    for (const GroundFileRow& row : all) {
        appendInt32(bytes, row.id);
    }
    for (double GroundFileRow::*column :
         {&GroundFileRow::c1, &GroundFileRow::c2, &GroundFileRow::c3, &GroundFileRow::len,
          &GroundFileRow::mu, &GroundFileRow::stimp, &GroundFileRow::xisofac}) {
        for (const GroundFileRow& row : all) {
            appendDouble(bytes, row.*column);
        }
    }
    return bytes;
}

// One grid point: srpStar, re, cl, cd, cm.
using AeroCell = std::array<double, 5>;

struct AeroFileTable {
    std::int32_t rows = 0;
    std::int32_t cols = 0;
    std::vector<AeroCell> cells;  // row after row: (1,1), (1,2), ..., (2,1), ...
};

inline Bytes aeroFile(const std::array<unsigned char, 3>& leadIn, double srpA, double srpB,
                      const std::vector<AeroFileTable>& tables)
{
    Bytes bytes(leadIn.begin(), leadIn.end());
    appendDouble(bytes, srpA);
    appendDouble(bytes, srpB);
    for (const AeroFileTable& table : tables) {
        appendInt32(bytes, table.rows);
        appendInt32(bytes, table.cols);
        for (const AeroCell& cell : table.cells) {
            for (double value : cell) {
                appendDouble(bytes, value);
            }
        }
    }
    return bytes;
}

class ScratchDirectory {
public:
    ScratchDirectory()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "arcwell-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("cannot create a scratch directory from " + pattern);
        }
        path_ = pattern;
    }
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;
    ~ScratchDirectory()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }

    const std::filesystem::path& path() const { return path_; }

    std::filesystem::path write(const std::string& name, const Bytes& bytes) const
    {
        const std::filesystem::path file = path_ / name;
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            throw std::runtime_error("cannot write " + file.string());
        }
        return file;
    }

private:
    std::filesystem::path path_;
};

class InDirectory {
public:
    explicit InDirectory(const std::filesystem::path& directory)
        : previous_(std::filesystem::current_path())
    {
        std::filesystem::current_path(directory);
    }
    InDirectory(const InDirectory&) = delete;
    InDirectory& operator=(const InDirectory&) = delete;
    ~InDirectory()
    {
        std::error_code ignored;
        std::filesystem::current_path(previous_, ignored);
    }

private:
    std::filesystem::path previous_;
};

}  // namespace arcwell::testing
