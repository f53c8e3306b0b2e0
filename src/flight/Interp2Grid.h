// Bilinear interpolation on a rectangular grid given as two meshgrid
// matrices, with the checks that make a malformed table stop the run at its
// first use instead of giving wrong coefficients.
#pragma once

#include <cstddef>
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

// Where a query falls on a grid, worked out once for every matrix on that
// grid: the cell (counted from 0), and for each direction whether the query
// sits on the cell's lower node, its upper node, or between them with its
// fraction of the way.
struct GridCell {
    enum class At { lower, upper, between };
    bool inside = false;  // false outside the grid and for a NaN query
    std::size_t i = 0;    // row of y grid point below the query
    std::size_t j = 0;    // column of x grid point left of the query
    At xAt = At::between;
    At yAt = At::between;
    double alpha = 0.0;  // (xq - x_j) / (x_j+1 - x_j)
    double beta = 0.0;   // (yq - y_i) / (y_i+1 - y_i)
};

GridCell locateOnGrid(const GridAxes& axes, double xq, double yq);
// The same cell, searched for first next to `near` (a previous query's).
GridCell locateOnGrid(const GridAxes& axes, double xq, double yq, const GridCell& near);

// Z in the cell, NaN outside the grid. A query on a node gives the node value
// without arithmetic. Z must be a matrix the axes were validated with.
double interpolateInCell(const GridCell& cell, const tables::Grid& Z);

// Validates, then interpolates.
double Interp2Grid(const tables::Grid& X, const tables::Grid& Y, const tables::Grid& Z, double xq,
                   double yq);

}  // namespace arcwell::flight
