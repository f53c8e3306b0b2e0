#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "testing/dataFiles.h"
#include "testing/expectReport.h"
#include "tables/ReadGroundTable.h"

namespace {

using namespace arcwell::tables;
using arcwell::testing::Bytes;
using arcwell::testing::groundFile;
using arcwell::testing::GroundFileRow;
using arcwell::testing::ScratchDirectory;
using arcwell::testing::truncated;

constexpr GroundColumn GroundTable::*columns[] = {
    &GroundTable::id,  &GroundTable::c1, &GroundTable::c2,    &GroundTable::c3,
    &GroundTable::len, &GroundTable::mu, &GroundTable::stimp, &GroundTable::xisofac};

// Distinct values everywhere, so a value read into the wrong row or column shows.
std::vector<GroundFileRow> eightRows()
{
    std::vector<GroundFileRow> rows;
    for (int r = 0; r < 8; ++r) {
        const double base = 10.0 * (r + 1);
        rows.push_back({r + 1, base + 0.1, base + 0.2, base + 0.3, base + 0.4, base + 0.5,
                        base + 0.6, base + 0.7});
    }
    return rows;
}

class ReadGroundTableTest : public ::testing::Test {
protected:
    GroundTable read(const Bytes& bytes)
    {
        FileTable files;
        GroundTable table = ReadGroundTable(files, scratch.write("grnd.bin", bytes).string());
        for (int slot = 1; slot <= FileTable::slotCount; ++slot) {
            EXPECT_FALSE(files.isOpen(slot)) << "the reader left slot " << slot << " open";
        }
        return table;
    }

    ScratchDirectory scratch;
};

TEST_F(ReadGroundTableTest, CompleteFileGivesEightRowsInEveryColumn)
{
    const Bytes bytes = groundFile(-12345, eightRows());
    ASSERT_EQ(bytes.size(), 484u);
    const GroundTable table = read(bytes + "trailing bytes are not read");
    for (int c = 0; c < 8; ++c) {
        const GroundColumn& column = table.*columns[c];
        EXPECT_EQ(column.count, 8) << "column " << c;
        for (int r = 0; r < 8; ++r) {
            const double expected = c == 0 ? r + 1 : 10.0 * (r + 1) + 0.1 * c;
            EXPECT_EQ(column.values[static_cast<std::size_t>(r)], expected)
                << "column " << c << " row " << r;
        }
    }
    // The header value does not limit the rows.
    const GroundTable zeroHeader = read(groundFile(0, eightRows()));
    EXPECT_EQ(zeroHeader.xisofac.count, 8);
}

TEST_F(ReadGroundTableTest, ShortFilesShortenTheLaterColumns)
{
    struct Case {
        const char* name;
        std::size_t length;
        int counts[8];  // id, c1, ..., xisofac
    };
    const Case cases[] = {
        {"empty", 0, {0, 0, 0, 0, 0, 0, 0, 0}},
        {"header only", 4, {0, 0, 0, 0, 0, 0, 0, 0}},
        {"three ids and a part", 4 + 12 + 2, {3, 0, 0, 0, 0, 0, 0, 0}},
        {"ids and three c1", 36 + 24, {8, 3, 0, 0, 0, 0, 0, 0}},
        {"up to half of stimp", 356 + 32, {8, 8, 8, 8, 8, 8, 4, 0}},
        {"one byte short", 483, {8, 8, 8, 8, 8, 8, 8, 7}},
    };
    const Bytes whole = groundFile(8, eightRows());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const GroundTable table = read(truncated(whole, c.length));
        for (int k = 0; k < 8; ++k) {
            const GroundColumn& column = table.*columns[k];
            EXPECT_EQ(column.count, c.counts[k]) << "column " << k;
            if (c.counts[k] > 0) {  // the values that came are in their rows
                const int last = c.counts[k] - 1;
                EXPECT_EQ(column.values[static_cast<std::size_t>(last)],
                          k == 0 ? last + 1 : 10.0 * (last + 1) + 0.1 * k);
            }
        }
    }
}

TEST_F(ReadGroundTableTest, ValuesPassUnchecked)
{
    // A signed id and a NaN with a payload must come through as stored.
    const double payloadNaN = std::bit_cast<double>(std::uint64_t{0x7FF8000000ABCDEF});
    std::vector<GroundFileRow> rows = eightRows();
    rows[2].id = -3;
    rows[4].mu = payloadNaN;
    rows[5].stimp = -0.0;
    const GroundTable table = read(groundFile(8, rows));
    EXPECT_EQ(table.id.values[2], -3.0);
    EXPECT_EQ(std::bit_cast<std::uint64_t>(table.mu.values[4]), 0x7FF8000000ABCDEFu);
    EXPECT_EQ(std::bit_cast<std::uint64_t>(table.stimp.values[5]), 0x8000000000000000u);
}

TEST_F(ReadGroundTableTest, MissingFileEndsInTheIdentifierReport)
{
    FileTable files;
    EXPECT_REPORT(ReadGroundTable(files, (scratch.path() / "grnd.bin").string()),
                  "Invalid file identifier. Use fopen to generate a valid file identifier.",
                  "cast_and_validate_fid", 293);
}

}  // namespace
