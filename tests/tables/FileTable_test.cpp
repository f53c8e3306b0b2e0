#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include <unistd.h>

#include "testing/dataFiles.h"
#include "testing/expectReport.h"
#include "tables/FileTable.h"

namespace {

using namespace arcwell::tables;
using arcwell::testing::appendDouble;
using arcwell::testing::appendInt32;
using arcwell::testing::Bytes;
using arcwell::testing::ScratchDirectory;

constexpr const char* oneBlank =
    "Invalid file identifier. Use fopen to generate a valid file identifier.";
constexpr const char* twoBlanks =
    "Invalid file identifier.  Use fopen to generate a valid file identifier.";

std::array<bool, FileTable::slotCount> occupancy(const FileTable& files)
{
    std::array<bool, FileTable::slotCount> open{};
    for (int slot = 1; slot <= FileTable::slotCount; ++slot) {
        open[static_cast<std::size_t>(slot - 1)] = files.isOpen(slot);
    }
    return open;
}

class FileTableTest : public ::testing::Test {
protected:
    ScratchDirectory scratch;
    std::string file = scratch.write("data.bin", "abcdefgh").string();
};

TEST_F(FileTableTest, OpensIntoTheLowestEmptySlot)
{
    FileTable files;
    EXPECT_EQ(files.cfopen(file), 3);
    EXPECT_EQ(files.cfopen(file), 4);
    EXPECT_EQ(files.cfopen(file), 5);
    EXPECT_EQ(files.cfclose(3), 0);
    EXPECT_FALSE(files.isOpen(1));
    EXPECT_EQ(files.cfopen(file), 3);
    EXPECT_EQ(files.cfclose(4), 0);
    files.cfcloseAll();
    EXPECT_EQ(occupancy(files), (std::array<bool, FileTable::slotCount>{}));
    EXPECT_EQ(files.cfopen(file), 3);
}

TEST_F(FileTableTest, TwentyOpenFilesFillTheTable)
{
    FileTable files;
    for (int k = 0; k < FileTable::slotCount; ++k) {
        ASSERT_EQ(files.cfopen(file), 3 + k);
    }
    EXPECT_REPORT(files.cfopen(file), "For code generation, maximum number of open files is 20.",
                  "cfopen", 111);
    EXPECT_TRUE(files.isOpen(FileTable::slotCount));
}

TEST_F(FileTableTest, MissingFileGivesMinusOneAndLeavesTheSlots)
{
    FileTable files;
    ASSERT_EQ(files.cfopen(file), 3);
    ASSERT_EQ(files.cfopen(file), 4);
    ASSERT_EQ(files.cfclose(3), 0);
    const auto before = occupancy(files);
    EXPECT_EQ(files.cfopen((scratch.path() / "absent.bin").string()), -1);
    EXPECT_EQ(occupancy(files), before);
    EXPECT_EQ(files.cfopen(file), 3);  // the failed open did not take slot 1
}

// fclose releases the stream even when it fails; a slot kept after a failed
// close would hand a freed stream to the next close (ASan sees that).
TEST_F(FileTableTest, AFailedCloseStillEmptiesTheSlot)
{
    FileTable files;
    ASSERT_EQ(files.cfopen(file), 3);
    ASSERT_EQ(files.cfopen(file), 4);
    // Closing the descriptor behind the stream's back makes its fclose fail.
    ::close(::fileno(files.getFileStar(3)));
    ::close(::fileno(files.getFileStar(4)));
    EXPECT_EQ(files.cfclose(3), -1);
    EXPECT_FALSE(files.isOpen(1));
    files.cfcloseAll();
    EXPECT_FALSE(files.isOpen(2));
    EXPECT_EQ(files.cfopen(file), 3);
}

TEST_F(FileTableTest, ClearForgetsWithoutClosing)
{
    FileTable files;
    ASSERT_EQ(files.cfopen(file), 3);
    std::FILE* handle = files.getFileStar(3);
    files.clear();
    EXPECT_FALSE(files.isOpen(1));
    EXPECT_EQ(std::fgetc(handle), 'a');  // still open: clear must not close it
    EXPECT_EQ(std::fclose(handle), 0);
}

TEST_F(FileTableTest, ShortReadsCountWhatCameAndZeroTheRest)
{
    Bytes bytes;
    for (double value : {1.5, -2.25, 3e300}) {
        appendDouble(bytes, value);
    }
    bytes += "\x01\x02\x03";  // part of a fourth double: not a value
    FileTable files;
    const double fid = files.cfopen(scratch.write("short.bin", bytes).string());

    std::array<double, 8> buffer;
    buffer.fill(99.0);
    EXPECT_EQ(files.cfread(fid, 8, ElementKind::float64, buffer.data()), 3);
    EXPECT_EQ(buffer, (std::array<double, 8>{1.5, -2.25, 3e300, 0, 0, 0, 0, 0}));

    buffer.fill(99.0);
    EXPECT_EQ(files.cfread(fid, 8, ElementKind::float64, buffer.data()), 0);
    EXPECT_EQ(buffer, (std::array<double, 8>{}));
}

TEST_F(FileTableTest, ReadsLittleEndianValuesAfterSkippedBytes)
{
    // Three skipped bytes put the values at odd offsets, as in the aero file.
    Bytes bytes = "xyz";
    appendInt32(bytes, 7);
    appendInt32(bytes, -1);
    appendInt32(bytes, std::numeric_limits<std::int32_t>::min());
    appendDouble(bytes, -0.0);
    FileTable files;
    const double fid = files.cfopen(scratch.write("mixed.bin", bytes).string());

    EXPECT_EQ(files.cfread(fid, 3, ElementKind::byte, nullptr), 3);
    std::array<double, 3> ints{};
    EXPECT_EQ(files.cfread(fid, 3, ElementKind::int32, ints.data()), 3);
    EXPECT_EQ(ints, (std::array<double, 3>{7.0, -1.0, -2147483648.0}));
    double value = 1.0;
    EXPECT_EQ(files.cfread(fid, 1, ElementKind::float64, &value), 1);
    EXPECT_EQ(std::bit_cast<std::uint64_t>(value), 0x8000000000000000u);
}

TEST_F(FileTableTest, LongReadsContinueUntilTheFileEnds)
{
    // More elements than one request of the reader carries, and a byte skip
    // longer than the file.
    Bytes bytes;
    for (int k = 0; k < 70; ++k) {
        appendDouble(bytes, k + 0.5);
    }
    FileTable files;
    const std::string path = scratch.write("long.bin", bytes).string();
    double fid = files.cfopen(path);
    std::array<double, 100> buffer;
    buffer.fill(-1.0);
    EXPECT_EQ(files.cfread(fid, 100, ElementKind::float64, buffer.data()), 70);
    for (int k = 0; k < 100; ++k) {
        EXPECT_EQ(buffer[static_cast<std::size_t>(k)], k < 70 ? k + 0.5 : 0.0) << "element " << k;
    }
    files.cfclose(fid);

    fid = files.cfopen(path);
    EXPECT_EQ(files.cfread(fid, 10000, ElementKind::byte, nullptr), 560);
}

TEST_F(FileTableTest, BytesLeftFollowsTheReadPosition)
{
    FileTable files;
    const double fid = files.cfopen(file);
    EXPECT_EQ(files.bytesLeft(fid), 8);
    files.cfread(fid, 3, ElementKind::byte, nullptr);
    EXPECT_EQ(files.bytesLeft(fid), 5);
    double value = 0.0;
    EXPECT_EQ(files.cfread(fid, 1, ElementKind::int32, &value), 1);  // asking did not move it
    EXPECT_EQ(value, static_cast<double>(0x67666564));               // "defg"
    EXPECT_EQ(files.bytesLeft(0), -1);
}

// Which report each misuse of an identifier ends in. The open file sits in
// slot 1 (identifier 3); slot 3 (identifier 5) is empty.
TEST_F(FileTableTest, MisusedIdentifiersAreReported)
{
    struct Case {
        const char* name;
        double fid;
        const char* message;
        const char* routine;
        int line;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const Case lookups[] = {
        {"negative", -1.0, oneBlank, "cast_and_validate_fid", 293},
        {"negative fraction", -0.5, oneBlank, "cast_and_validate_fid", 293},
        {"minus infinity", -inf, oneBlank, "cast_and_validate_fid", 293},
        {"fraction", 2.5, oneBlank, "cast_and_validate_fid", 297},
        {"above int8", 200.0, oneBlank, "cast_and_validate_fid", 297},
        {"wraps to -1 in 8 bits", 255.0, oneBlank, "cast_and_validate_fid", 297},
        {"wraps to 3 in 32 bits", 4294967299.0, oneBlank, "cast_and_validate_fid", 297},
        {"huge", 1e300, oneBlank, "cast_and_validate_fid", 297},
        {"infinity", inf, oneBlank, "cast_and_validate_fid", 297},
        {"NaN", nan, oneBlank, "cast_and_validate_fid", 297},
        {"empty slot", 5.0, twoBlanks, "getfilestar", 147},
        {"past the last slot", 23.0, twoBlanks, "getfilestar", 147},
        {"largest int8", 127.0, twoBlanks, "getfilestar", 147},
    };
    FileTable files;
    ASSERT_EQ(files.cfopen(file), 3);
    ASSERT_EQ(files.cfopen(file), 4);
    ASSERT_EQ(files.cfclose(4), 0);
    for (const Case& c : lookups) {
        SCOPED_TRACE(c.name);
        double value = 0.0;
        EXPECT_REPORT(files.getFileStar(c.fid), c.message, c.routine, c.line);
        EXPECT_REPORT(files.cfread(c.fid, 1, ElementKind::float64, &value), c.message, c.routine,
                      c.line);
        EXPECT_REPORT(files.cfclose(c.fid), c.message, c.routine, c.line);
    }
    EXPECT_TRUE(files.isOpen(1));  // none of the failures touched the open file

    for (double standard : {0.0, -0.0, 1.0, 2.0}) {
        SCOPED_TRACE(standard);
        double value = 0.0;
        EXPECT_EQ(files.getFileStar(standard), nullptr);
        EXPECT_REPORT(files.cfread(standard, 1, ElementKind::float64, &value),
                      "Operation is not implemented for requested file identifier.", "fread", 72);
        EXPECT_REPORT(files.cfclose(standard), oneBlank, "conditionalAssert", 168);
    }
}

TEST(CheckNonNegative, RefusesNegativeSizes)
{
    const arcwell::runtime::Location where{"awReadAeroTableIX", 63};
    EXPECT_NO_THROW(checkNonNegative(0.0, where));
    EXPECT_NO_THROW(checkNonNegative(-0.0, where));
    EXPECT_NO_THROW(checkNonNegative(2147483647.0, where));
    EXPECT_REPORT(checkNonNegative(-1.0, where),
                  "Value -1 is not greater than or equal to zero.\nExiting to prevent memory "
                  "corruption.",
                  "awReadAeroTableIX", 63);
    EXPECT_REPORT(checkNonNegative(-2147483648.0, where),
                  "Value -2.14748e+09 is not greater than or equal to zero.\nExiting to prevent "
                  "memory corruption.",
                  "awReadAeroTableIX", 63);
}

}  // namespace
