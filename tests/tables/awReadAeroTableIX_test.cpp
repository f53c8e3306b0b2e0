#include <gtest/gtest.h>

#include <atomic>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <new>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "testing/bitEq.h"
#include "testing/dataFiles.h"
#include "testing/expectReport.h"
#include "tables/awReadAeroTableIX.h"

// The reader must never allocate for sizes a file cannot fill. To see that
// without exhausting the machine when it regresses, every allocation of this
// test program above a ceiling fails at once; the ceiling is lifted except
// inside AllocationCeiling scopes.
namespace {

using arcwell::testing::BitEq;
std::atomic<std::size_t> allocationCeiling{std::numeric_limits<std::size_t>::max()};
}  // namespace

void* operator new(std::size_t size)
{
    if (size > allocationCeiling.load(std::memory_order_relaxed)) {
        throw std::bad_alloc();
    }
    if (void* block = std::malloc(size == 0 ? 1 : size)) {
        return block;
    }
    throw std::bad_alloc();
}
// Out of line, so that the compiler never pairs an inlined free with the new
// it sees at a call site.
[[gnu::noinline]] void operator delete(void* block) noexcept { std::free(block); }
[[gnu::noinline]] void operator delete(void* block, std::size_t) noexcept { std::free(block); }

namespace {

using namespace arcwell::tables;
using arcwell::testing::AeroCell;
using arcwell::testing::aeroFile;
using arcwell::testing::AeroFileTable;
using arcwell::testing::Bytes;
using arcwell::testing::ScratchDirectory;
using arcwell::testing::truncated;

class AllocationCeiling {
public:
    explicit AllocationCeiling(std::size_t bytes) { allocationCeiling = bytes; }
    ~AllocationCeiling() { allocationCeiling = std::numeric_limits<std::size_t>::max(); }
};

constexpr std::int32_t int32Max = std::numeric_limits<std::int32_t>::max();

// Every value tells its table t, row i, column j (from 1) and place k in the cell.
AeroCell cellOf(int t, int i, int j)
{
    const double base = 1000.0 * t + 100.0 * i + 10.0 * j;
    return {base + 1, base + 2, base + 3, base + 4, base + 5};
}

AeroFileTable tableOf(int t, int rows, int cols)
{
    AeroFileTable table{rows, cols, {}};
    for (int i = 1; i <= rows; ++i) {
        for (int j = 1; j <= cols; ++j) {
            table.cells.push_back(cellOf(t, i, j));
        }
    }
    return table;
}

// 2 x 2 tableI and 3 x 2 tableX: 3 + 16 + 8 + 160 + 8 + 240 bytes.
Bytes standardFile(std::array<unsigned char, 3> leadIn = {'A', 'W', '1'})
{
    return aeroFile(leadIn, 0.25, -1.5, {tableOf(1, 2, 2), tableOf(2, 3, 2)});
}

std::string boundsText(int index, int high, const char* array)
{
    return "Index exceeds array dimensions. Index value " + std::to_string(index) +
           " exceeds valid range [1-" + std::to_string(high) + "] for array '" + array + "'.";
}

std::string negativeText(const char* value)
{
    return std::string("Value ") + value +
           " is not greater than or equal to zero.\nExiting to prevent memory corruption.";
}

constexpr const char* zeroLengthText =
    "If the working dimension of MAX or MIN is variable in length, it must not have zero length "
    "at runtime.";
constexpr const char* automaticDimensionText =
    "The dimension to operate along was selected automatically, is variable-length, and has "
    "length 1 at run time. This is not supported. Manually select the dimension to operate along "
    "by supplying the DIM argument.";

void expectBitsEqual(double actual, double expected, const char* what)
{
    EXPECT_TRUE(BitEq(actual, expected)) << what;
}

void expectSameTable(const AeroTable& a, const AeroTable& b)
{
    for (auto [x, y, what] : {std::tuple{a.tag, b.tag, "tag"}, {a.srpA, b.srpA, "srpA"},
                              {a.srpB, b.srpB, "srpB"}, {a.nRows, b.nRows, "nRows"},
                              {a.nCols, b.nCols, "nCols"}, {a.reMin, b.reMin, "reMin"},
                              {a.reMax, b.reMax, "reMax"}, {a.srpStarMin, b.srpStarMin, "srpStarMin"},
                              {a.srpStarMax, b.srpStarMax, "srpStarMax"}}) {
        expectBitsEqual(x, y, what);
    }
    const Grid AeroTable::*grids[] = {&AeroTable::srpStar, &AeroTable::re, &AeroTable::cl,
                                      &AeroTable::cd, &AeroTable::cm};
    for (const Grid AeroTable::*grid : grids) {
        EXPECT_EQ((a.*grid).rows, (b.*grid).rows);
        EXPECT_EQ((a.*grid).cols, (b.*grid).cols);
        EXPECT_EQ((a.*grid).values, (b.*grid).values);
    }
}

class AeroReaderTest : public ::testing::Test {
protected:
    AeroTables read(const Bytes& bytes)
    {
        FileTable files;
        AeroTables tables = awReadAeroTableIX(files, write(bytes));
        EXPECT_FALSE(files.isOpen(1)) << "the reader left its file open";
        return tables;
    }

    std::string write(const Bytes& bytes) { return scratch.write("aero.bin", bytes).string(); }

    ScratchDirectory scratch;
    FileTable files;
};

TEST_F(AeroReaderTest, CompleteFileFillsBothTables)
{
    const Bytes bytes = standardFile();
    ASSERT_EQ(bytes.size(), 435u);
    const AeroTables tables = read(bytes + "bytes after the tables are not read");

    struct Expected {
        const AeroTable* table;
        int t, rows, cols;
    };
    for (const Expected& e : {Expected{&tables.tableI, 1, 2, 2}, Expected{&tables.tableX, 2, 3, 2}}) {
        SCOPED_TRACE(e.t == 1 ? "tableI" : "tableX");
        const AeroTable& table = *e.table;
        EXPECT_EQ(table.tag, 103.0);
        EXPECT_EQ(table.srpA, 0.25);
        EXPECT_EQ(table.srpB, -1.5);
        EXPECT_EQ(table.nRows, e.rows);
        EXPECT_EQ(table.nCols, e.cols);
        const Grid* grids[] = {&table.srpStar, &table.re, &table.cl, &table.cd, &table.cm};
        for (int k = 0; k < 5; ++k) {
            ASSERT_EQ(grids[k]->rows, e.rows);
            ASSERT_EQ(grids[k]->cols, e.cols);
            ASSERT_EQ(grids[k]->values.size(), static_cast<std::size_t>(e.rows * e.cols));
            for (int i = 0; i < e.rows; ++i) {
                for (int j = 0; j < e.cols; ++j) {
                    EXPECT_EQ((*grids[k])(i, j), cellOf(e.t, i + 1, j + 1)[k])
                        << "array " << k << " at (" << i + 1 << ", " << j + 1 << ")";
                }
            }
        }
        const double first = 1000.0 * e.t + 110.0;
        const double last = 1000.0 * e.t + 100.0 * e.rows + 10.0 * e.cols;
        EXPECT_EQ(table.srpStarMin, first + 1);
        EXPECT_EQ(table.srpStarMax, last + 1);
        EXPECT_EQ(table.reMin, first + 2);
        EXPECT_EQ(table.reMax, last + 2);
    }
}

TEST_F(AeroReaderTest, CellsFillTheGridsRowAfterRow)
{
    AeroFileTable twoByThree{2, 3, {}};
    for (int n = 1; n <= 6; ++n) {
        twoByThree.cells.push_back({double(n), 0, 0, 0, 0});
    }
    const AeroTables tables = read(aeroFile({0, 0, 0}, 1, 2, {twoByThree, tableOf(2, 2, 2)}));
    EXPECT_EQ(tables.tableI.srpStar(1, 2), 6.0);  // the 6th cell is (2, 3)
    EXPECT_EQ(tables.tableI.srpStar(1, 0), 4.0);  // the 4th is (2, 1)
    EXPECT_EQ(tables.tableI.srpStar.values, (std::vector<double>{1, 4, 2, 5, 3, 6}));
}

TEST_F(AeroReaderTest, LeadInDoesNotMatter)
{
    const AeroTables plain = read(standardFile({0, 0, 0}));
    const AeroTables other = read(standardFile({0xFF, 0x80, '\n'}));
    expectSameTable(plain.tableI, other.tableI);
    expectSameTable(plain.tableX, other.tableX);
}

TEST_F(AeroReaderTest, TruncatedFileReportsTheFirstMissingValue)
{
    struct Case {
        std::size_t length;
        const char* array;
        int line;
        int index;  // the first missing value of the read; the range is [1-(index-1)]
    };
    // Offsets: coef at 3, tableI extents at 19, its cells at 27 (40 bytes each),
    // tableX extents at 187, its cells at 195.
    const Case cases[] = {
        {0, "coef", 21, 1},
        {3, "coef", 21, 1},
        {3 + 8, "coef", 22, 2},
        {3 + 12, "coef", 22, 2},
        {19, "dims", 23, 1},
        {19 + 2, "dims", 23, 1},
        {19 + 4, "dims", 24, 2},
        {27, "tmp", 40, 1},
        {27 + 8, "tmp", 41, 2},
        {27 + 16, "tmp", 42, 3},
        {27 + 24 + 1, "tmp", 43, 4},
        {27 + 32 + 7, "tmp", 44, 5},
        {27 + 40, "tmp", 40, 1},
        {187, "dims", 60, 1},
        {187 + 4, "dims", 61, 2},
        {195, "tmp", 77, 1},
        {195 + 8, "tmp", 78, 2},
        {195 + 40 + 16 + 3, "tmp", 79, 3},  // in the third value of tableX's second cell
        {195 + 24, "tmp", 80, 4},
        {435 - 1, "tmp", 81, 5},
    };
    const Bytes whole = standardFile();
    for (const Case& c : cases) {
        SCOPED_TRACE("length " + std::to_string(c.length));
        EXPECT_REPORT(awReadAeroTableIX(files, write(truncated(whole, c.length))),
                      boundsText(c.index, c.index - 1, c.array), "awReadAeroTableIX", c.line);
    }
}

TEST_F(AeroReaderTest, NegativeExtentsAreRefusedRowsFirst)
{
    struct Case {
        const char* name;
        AeroFileTable tableI, tableX;
        const char* value;
        int line;
    };
    // The refused table has no cells: the check comes before any cell is read.
    const Case cases[] = {
        {"tableI rows", {-1, 2, {}}, {}, "-1", 26},
        {"tableI columns", {2, -3, {}}, {}, "-3", 26},
        {"tableI both", {-1, -3, {}}, {}, "-1", 26},
        {"tableX rows", tableOf(1, 2, 2), {-7, 2, {}}, "-7", 63},
        {"tableX columns", tableOf(1, 2, 2), {3, -2, {}}, "-2", 63},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_REPORT(awReadAeroTableIX(files, write(aeroFile({0, 0, 0}, 1, 2, {c.tableI, c.tableX}))),
                      negativeText(c.value), "awReadAeroTableIX", c.line);
    }
}

TEST_F(AeroReaderTest, DegenerateShapesEndInTheExtremesReports)
{
    struct Case {
        const char* name;
        AeroFileTable tableI;
        std::vector<AeroFileTable> rest;
        const char* message;
        int line;
    };
    const Case cases[] = {
        {"one row", tableOf(1, 1, 4), {tableOf(2, 2, 2)}, automaticDimensionText, 28},
        {"one row, no columns", tableOf(1, 1, 0), {tableOf(2, 2, 2)}, automaticDimensionText, 28},
        // The file ends after tableI: the report must come before tableX is read.
        {"no rows", tableOf(1, 0, 4), {}, zeroLengthText, 134},
        {"nothing", tableOf(1, 0, 0), {}, zeroLengthText, 134},
        {"no columns", tableOf(1, 2, 0), {}, zeroLengthText, 134},
        {"int32 max rows, no columns", {int32Max, 0, {}}, {}, zeroLengthText, 134},
        {"tableX one row", tableOf(1, 2, 2), {tableOf(2, 1, 3)}, automaticDimensionText, 28},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<AeroFileTable> tables{c.tableI};
        tables.insert(tables.end(), c.rest.begin(), c.rest.end());
        EXPECT_REPORT(awReadAeroTableIX(files, write(aeroFile({0, 0, 0}, 1, 2, tables))), c.message,
                      "unaryMinOrMax", c.line);
    }
}

TEST_F(AeroReaderTest, SinglePointTableIsItsOwnExtremes)
{
    const AeroTables tables = read(aeroFile({0, 0, 0}, 1, 2, {tableOf(1, 1, 1), tableOf(2, 2, 2)}));
    EXPECT_EQ(tables.tableI.srpStarMin, 1111.0);
    EXPECT_EQ(tables.tableI.srpStarMax, 1111.0);
    EXPECT_EQ(tables.tableI.reMin, 1112.0);
    EXPECT_EQ(tables.tableI.reMax, 1112.0);
}

TEST_F(AeroReaderTest, ExtremesSkipNaN)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const AeroFileTable partlyNaN{3, 1, {{1, nan, 0, 0, 0}, {2, 300, 0, 0, 0}, {3, 100, 0, 0, 0}}};
    const AeroFileTable allNaN{2, 1, {{nan, nan, 0, 0, 0}, {nan, nan, 0, 0, 0}}};
    const AeroTables tables = read(aeroFile({0, 0, 0}, 1, 2, {partlyNaN, allNaN}));
    EXPECT_EQ(tables.tableI.reMin, 100.0);
    EXPECT_EQ(tables.tableI.reMax, 300.0);
    EXPECT_TRUE(std::isnan(tables.tableI.re(0, 0)));  // stored, only the extremes skip it
    EXPECT_TRUE(std::isnan(tables.tableX.reMin));
    EXPECT_TRUE(std::isnan(tables.tableX.reMax));
    EXPECT_TRUE(std::isnan(tables.tableX.srpStarMin));
}

TEST_F(AeroReaderTest, MissingFileIsTheReadersOwnError)
{
    const std::string path = (scratch.path() / "aero.bin").string();
    EXPECT_OWN_ERROR(awReadAeroTableIX(files, path), "awReadAeroTableIX: Cannot open file " + path);
}

// Extents that a short file cannot fill: the read goes cell by cell as far as
// the file goes and reports the first missing cell, as it would for a small
// table, without ever allocating for the whole table.
TEST_F(AeroReaderTest, HugeExtentsInAShortFileReportTheFirstMissingCell)
{
    struct Case {
        const char* name;
        std::vector<AeroFileTable> tables;
        std::size_t cutBytes;  // bytes dropped from the end of the file
        std::string message;
        int line;
    };
    AeroFileTable nearlyInt32{46340, 46340, {cellOf(1, 1, 1), cellOf(1, 1, 2), cellOf(1, 1, 3)}};
    AeroFileTable tallest{int32Max, 1, {}};
    AeroFileTable widest{1, int32Max, {cellOf(1, 1, 1)}};
    AeroFileTable hugeX{100000, 20000, {cellOf(2, 1, 1), cellOf(2, 1, 2)}};
    const Case cases[] = {
        // 24 bytes cut from the third cell leave two of its values.
        {"46340 x 46340", {nearlyInt32}, 24, boundsText(3, 2, "tmp"), 42},
        {"int32 max rows", {tallest}, 0, boundsText(1, 0, "tmp"), 40},
        {"int32 max columns", {widest}, 0, boundsText(1, 0, "tmp"), 40},
        {"tableX 100000 x 20000", {tableOf(1, 2, 2), hugeX}, 1, boundsText(5, 4, "tmp"), 81},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Bytes whole = aeroFile({0, 0, 0}, 1, 2, c.tables);
        const std::string path = write(truncated(whole, whole.size() - c.cutBytes));
        const AllocationCeiling ceiling(1 << 20);
        EXPECT_REPORT(awReadAeroTableIX(files, path), c.message, "awReadAeroTableIX", c.line);
    }
}

// No int32 can count the elements of such a grid.
TEST_F(AeroReaderTest, ExtentsWhoseProductOverflowsInt32AreRefused)
{
    struct Case {
        const char* name;
        std::vector<AeroFileTable> tables;
    };
    const Case cases[] = {
        {"just above int32 max", {{46341, 46341, {}}}},
        {"2^16 x 2^16 (wraps to 0 in int32)", {{65536, 65536, {}}}},
        {"int32 max squared", {{int32Max, int32Max, {}}}},
        {"tableX 2 x 2^30", {tableOf(1, 2, 2), {2, 1 << 30, {}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = write(aeroFile({0, 0, 0}, 1, 2, c.tables));
        const AllocationCeiling ceiling(1 << 20);
        EXPECT_OWN_ERROR(awReadAeroTableIX(files, path),
                         "awReadAeroTableIX: Table too large in file " + path);
    }
}

// A pipe cannot tell how much is left, so its cells are gathered one by one
// in file order; the grids must come out as from a file.
TEST_F(AeroReaderTest, StreamOfUnknownLengthReadsLikeAFile)
{
    const Bytes bytes = standardFile();
    const AeroTables expected = read(bytes);

    const std::string fifo = (scratch.path() / "aero.fifo").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::thread writer([&] {
        const int fd = ::open(fifo.c_str(), O_WRONLY);  // waits for the reader
        ASSERT_GE(fd, 0);
        EXPECT_EQ(::write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
        ::close(fd);
    });
    AeroTables fromPipe;
    try {
        fromPipe = awReadAeroTableIX(files, fifo);
    } catch (...) {
        ADD_FAILURE() << "the pipe read failed";
    }
    // Should the reader not have opened the pipe, this releases the writer.
    const int unblock = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    writer.join();
    ::close(unblock);
    expectSameTable(fromPipe.tableI, expected.tableI);
    expectSameTable(fromPipe.tableX, expected.tableX);
}

}  // namespace
