/*
 * Turns a ground id into one row of material values: a linear search over the id column finds the
 * row, then each remaining column is read at it through a checked accessor. Columns carry their
 * own counts, so a match in the id column does not prove that the others reach that far.
 */
#include "driver/selectGroundRow.h"

#include "runtime/raise.h"

namespace arcwell::driver {
namespace {

double rowOf(const tables::GroundColumn& column, int row, const runtime::BoundsSite& site)
{
    if (row > column.count) {
        runtime::raiseBoundsError(row, 1, column.count, site);
    }
    return column.values[static_cast<std::size_t>(row - 1)];
}

}  // namespace

tables::GroundRow selectGroundRow(const tables::GroundTable& ground, double id)
{
    // Rows count from 1, which leaves 0 free to mean no match; a NaN id equals nothing and ends
    // there too.
    int row = 0;
    for (int i = 1; i <= ground.id.count; ++i) {
        if (ground.id.values[static_cast<std::size_t>(i - 1)] == id) {
            row = i;
            break;
        }
    }
    if (row == 0) {
        return {};
    }
    tables::GroundRow selected;
    // The first column too short for the row is the one reported, so the order of these reads
    // decides which name appears. With row 4 and three values in c3, c1 and c2 can pass and the
    // report gives index 4 against 1 to 3.
    selected.c1 = rowOf(ground.c1, row, {285, 19, "sGrnd.c1", "Arcwell", "Arcwell"});
    selected.c2 = rowOf(ground.c2, row, {286, 19, "sGrnd.c2", "Arcwell", "Arcwell"});
    selected.c3 = rowOf(ground.c3, row, {287, 19, "sGrnd.c3", "Arcwell", "Arcwell"});
    selected.len = rowOf(ground.len, row, {288, 20, "sGrnd.len", "Arcwell", "Arcwell"});
    selected.mu = rowOf(ground.mu, row, {289, 19, "sGrnd.mu", "Arcwell", "Arcwell"});
    selected.stimp = rowOf(ground.stimp, row, {290, 22, "sGrnd.stimp", "Arcwell", "Arcwell"});
    selected.xisofac = rowOf(ground.xisofac, row, {291, 24, "sGrnd.xisofac", "Arcwell", "Arcwell"});
    return selected;
}

}  // namespace arcwell::driver
