// What the coefficients of one aero table can at most do, for deciding that a
// landing is settled (SettledLanding): the least drag and the greatest lift
// the table can give anywhere, the lift as a function of the spin ratio.
#pragma once

#include <vector>

#include "flight/Interp2Grid.h"
#include "tables/AeroTable.h"

namespace arcwell::flight {

struct AeroBounds {
    // False when the table does not allow these bounds: a coefficient that is
    // not finite, a drag coefficient that is not positive, a clamp that lets a
    // query leave the grid, or a spin-ratio normalisation that is not positive
    // over the clamped Reynolds numbers.
    bool usable = false;
    double cdMin = 0.0;  // least drag coefficient of any grid point
    double cdMax = 0.0;  // greatest
    // x[c]: the normalised spin ratio of grid column c; liftAt[c]: the
    // greatest |cl| of column c; liftUpTo[c]: the greatest |cl| of columns
    // 0 .. c. Lift comes from blends of the grid points around the clamped
    // query, so between columns c - 1 and c, a fraction f of the way, |cl| is
    // at most liftAt[c - 1] (1 - f) + liftAt[c] f.
    std::vector<double> x;
    std::vector<double> liftAt;
    std::vector<double> liftUpTo;
    double srpStarMin = 0.0;  // the table's clamps of the normalised spin ratio
    double srpStarMax = 0.0;
    // Least value of srpA / Re + srpB over the clamped Reynolds numbers: the
    // normalised spin ratio of a ball with spin ratio SR is at most SR / scaleMin.
    double scaleMin = 0.0;
};

// Only for a table whose grids have passed validateInterp2Grid (axes from it).
AeroBounds aeroBounds(const tables::AeroTable& table, const GridAxes& axes);

}  // namespace arcwell::flight
