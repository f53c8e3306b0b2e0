#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include "testing/expectReport.h"
#include "tables/gridExtremes.h"

namespace {

using namespace arcwell::tables;

const double nan = std::numeric_limits<double>::quiet_NaN();

std::uint64_t bits(double x) { return std::bit_cast<std::uint64_t>(x); }

// Column-major values of a rows x cols grid.
Grid grid(int rows, int cols, std::vector<double> values) { return {rows, cols, std::move(values)}; }

TEST(GridExtremes, ColumnFormsSkipNaNColumnByColumn)
{
    // Columns: (NaN, 300, 100), (NaN, NaN, NaN), (5, NaN, 5), (-0, 0, 7)
    const Grid a = grid(3, 4, {nan, 300, 100, nan, nan, nan, 5, nan, 5, -0.0, 0.0, 7});
    const std::vector<double> least = ColumnMin(a);
    const std::vector<double> greatest = ColumnMax(a);
    ASSERT_EQ(least.size(), 4u);
    ASSERT_EQ(greatest.size(), 4u);
    EXPECT_EQ(least[0], 100.0);
    EXPECT_EQ(greatest[0], 300.0);
    EXPECT_TRUE(std::isnan(least[1]));
    EXPECT_TRUE(std::isnan(greatest[1]));
    EXPECT_EQ(least[2], 5.0);
    EXPECT_EQ(greatest[2], 5.0);
    // Only a strictly smaller value replaces: -0 stays ahead of +0.
    EXPECT_EQ(bits(least[3]), bits(-0.0));
    EXPECT_EQ(greatest[3], 7.0);

    EXPECT_EQ(ColumnMin(grid(1, 1, {42})), std::vector<double>{42});
    EXPECT_EQ(ColumnMax(grid(2, 0, {})), std::vector<double>{});
}

TEST(GridExtremes, VectorFormsStartAtTheFirstNumber)
{
    EXPECT_EQ(VectorMin(std::vector<double>{nan, 3, nan, 1, 2}), 1.0);
    EXPECT_EQ(VectorMax(std::vector<double>{nan, 3, nan, 1, 4}), 4.0);
    EXPECT_EQ(bits(VectorMin(std::vector<double>{0.0, -0.0})), bits(0.0));  // first of equals stays
    EXPECT_EQ(bits(VectorMax(std::vector<double>{-0.0, 0.0})), bits(-0.0));
    // All NaN: the first element itself, payload and all.
    const double first = std::bit_cast<double>(std::uint64_t{0x7FF8000000000123});
    EXPECT_EQ(bits(VectorMin(std::vector<double>{first, nan})), bits(first));
    EXPECT_EQ(bits(VectorMax(std::vector<double>{first, nan})), bits(first));
}

TEST(GridExtremes, RefusedShapes)
{
    const char* automatic =
        "The dimension to operate along was selected automatically, is variable-length, and has "
        "length 1 at run time. This is not supported. Manually select the dimension to operate "
        "along by supplying the DIM argument.";
    const char* empty =
        "If the working dimension of MAX or MIN is variable in length, it must not have zero "
        "length at runtime.";
    EXPECT_REPORT(ColumnMin(grid(1, 4, {1, 2, 3, 4})), automatic, "unaryMinOrMax", 28);
    EXPECT_REPORT(ColumnMax(grid(1, 0, {})), automatic, "unaryMinOrMax", 28);
    EXPECT_REPORT(ColumnMin(grid(0, 4, {})), empty, "unaryMinOrMax", 134);
    EXPECT_REPORT(ColumnMax(grid(0, 1, {})), empty, "unaryMinOrMax", 134);
    EXPECT_REPORT(VectorMin(std::vector<double>{}), empty, "unaryMinOrMax", 134);
    EXPECT_REPORT(VectorMax(std::vector<double>{}), empty, "unaryMinOrMax", 134);
}

}  // namespace
