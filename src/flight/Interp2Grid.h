// Bilinear interpolation on a rectangular grid given as two meshgrid
// matrices, with the checks that make a malformed table stop the run at its
// first use instead of giving wrong coefficients.
#pragma once

#include <vector>

#include "tables/AeroTable.h"

namespace arcwell::flight {

// The two grid vectors of a validated grid: x from the first row of X, y from
// the first column of Y.
struct GridAxes {
    std::vector<double> x;
    std::vector<double> y;
};

// Raises the report of the first check that fails: Z at least 2 x 2, X
// constant down each column and Y along each row (no NaN), X and Y of one size,
// Z matching them, and both grid vectors strictly increasing (x first).
void validateInterp2Grid(const tables::Grid& X, const tables::Grid& Y, const tables::Grid& Z);

// Only for a grid that has passed validateInterp2Grid.
GridAxes gridAxes(const tables::Grid& X, const tables::Grid& Y);

// Z at (xq, yq) between the grid points of axes; NaN outside the grid or for
// a NaN query. Z must be the matrix the axes were validated with.
double interpolateOnGrid(const GridAxes& axes, const tables::Grid& Z, double xq, double yq);

// Validates, then interpolates.
double Interp2Grid(const tables::Grid& X, const tables::Grid& Y, const tables::Grid& Z, double xq,
                   double yq);

}  // namespace arcwell::flight
