#include <gtest/gtest.h>

#include "driver/selectGroundRow.h"
#include "testing/expectReport.h"

namespace {

using arcwell::driver::selectGroundRow;
using arcwell::tables::GroundColumn;
using arcwell::tables::GroundTable;

GroundColumn column(std::initializer_list<double> values)
{
    GroundColumn c;
    for (const double v : values) {
        c.values[static_cast<std::size_t>(c.count++)] = v;
    }
    return c;
}

GroundTable threeRows()
{
    GroundTable g;
    g.id = column({4, 5, 5});
    g.c1 = column({1, 2, 3});
    g.c2 = column({10, 20, 30});
    g.c3 = column({100, 200, 300});
    g.len = column({0.1, 0.2, 0.3});
    g.mu = column({0.4, 0.5, 0.6});
    g.stimp = column({2, 3, 4});
    g.xisofac = column({7, 8, 9});
    return g;
}

TEST(SelectGroundRow, TakesTheFirstMatchingRow)
{
    const auto row = selectGroundRow(threeRows(), 5.0);
    EXPECT_EQ(row.c1, 2);
    EXPECT_EQ(row.c2, 20);
    EXPECT_EQ(row.c3, 200);
    EXPECT_EQ(row.len, 0.2);
    EXPECT_EQ(row.mu, 0.5);
    EXPECT_EQ(row.stimp, 3);
    EXPECT_EQ(row.xisofac, 8);
}

TEST(SelectGroundRow, NoMatchGivesZeros)
{
    for (const double id : {6.0, 5.5}) {
        const auto row = selectGroundRow(threeRows(), id);
        EXPECT_EQ(row.c1, 0);
        EXPECT_EQ(row.stimp, 0);
        EXPECT_EQ(row.xisofac, 0);
    }
    EXPECT_EQ(selectGroundRow(GroundTable{}, 5.0).mu, 0);
}

TEST(SelectGroundRow, AShortColumnIsABoundsReport)
{
    auto cutStimp = threeRows();
    cutStimp.stimp.count = 1;
    EXPECT_REPORT(selectGroundRow(cutStimp, 5.0),
                  "Index exceeds array dimensions. Index value 2 exceeds valid range [1-1] for "
                  "array 'sGrnd.stimp'.",
                  "Arcwell", 290);
    auto emptyC1 = threeRows();
    emptyC1.c1.count = 0;
    EXPECT_REPORT(selectGroundRow(emptyC1, 4.0),
                  "Index exceeds array dimensions. Index value 1 exceeds valid range [1-0] for "
                  "array 'sGrnd.c1'.",
                  "Arcwell", 285);
}

}  // namespace
