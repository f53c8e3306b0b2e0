#include "flight/LookupAeroTable.h"

namespace arcwell::flight {
namespace {

// A NaN in b passes both clamps unchanged, so a NaN query gives NaN
// coefficients rather than a clamped value.
double greater(double a, double b) { return a > b ? a : b; }
double lesser(double a, double b) { return a < b ? a : b; }

}  // namespace

const GridAxes& AeroTableLookup::axes()
{
    if (!axes_) {
        // Lift first, then drag: the order in which the two grids are used.
        validateInterp2Grid(table_->srpStar, table_->re, table_->cl);
        validateInterp2Grid(table_->srpStar, table_->re, table_->cd);
        axes_ = gridAxes(table_->srpStar, table_->re);
    }
    return *axes_;
}

const AeroBounds& AeroTableLookup::bounds()
{
    if (!bounds_) {
        bounds_ = aeroBounds(*table_, axes());
    }
    return *bounds_;
}

GridCell AeroTableLookup::locate(double srStar, double re)
{
    const GridCell cell = locateOnGrid(axes(), srStar, re, last_);
    if (cell.inside) {
        last_ = cell;
    }
    return cell;
}

AeroLookupResult LookupAeroTable(double re, double sr, AeroTableLookup& table)
{
    if (re <= 0.0) {
        return {{0.0, 0.0, 0.0}, 2.0};
    }
    const tables::AeroTable& t = table.table();
    const double reClamped = lesser(t.reMax, greater(t.reMin, re));
    // The spin ratio normalised for the Reynolds number, as the grid holds it.
    const double srStar = sr / (t.srpA / reClamped + t.srpB);
    const double srStarClamped = lesser(t.srpStarMax, greater(t.srpStarMin, srStar));
    // Both grids share their axes: the query is located once for the two.
    const GridCell cell = table.locate(srStarClamped, reClamped);
    const double cl = interpolateInCell(cell, t.cl);
    const double cd = interpolateInCell(cell, t.cd);
    // From the plain spin ratio, neither clamped nor normalised.
    const double cm = 0.0033 * sr + 0.0157 * sr * sr;
    return {{cl, cd, cm}, 0.0};
}

AeroLookupResult LookupAeroTable(double re, double sr, const tables::AeroTable& table)
{
    AeroTableLookup lookup(table);
    return LookupAeroTable(re, sr, lookup);
}

}  // namespace arcwell::flight
