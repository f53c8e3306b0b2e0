#include "flight/Interp2Grid.h"

#include <cmath>
#include <cstddef>
#include <limits>

#include "flight/FindBin.h"
#include "runtime/raise.h"

namespace arcwell::flight {
namespace {

using runtime::Message;
using tables::Grid;

constexpr runtime::Location tooFewPoints{"interp2_validate", 142};
constexpr runtime::Location notMeshgrid{"interp2_validate", 164};
constexpr runtime::Location sizeMismatch{"interp2_validate", 169};
constexpr runtime::Location notIncreasing{"unmeshgrid", 28};

bool columnsConstant(const Grid& a)
{
    for (int j = 0; j < a.cols; ++j) {
        const double first = a(0, j);
        if (std::isnan(first)) {
            return false;
        }
        for (int i = 1; i < a.rows; ++i) {
            if (a(i, j) != first) {
                return false;
            }
        }
    }
    return true;
}

bool rowsConstant(const Grid& a)
{
    for (int i = 0; i < a.rows; ++i) {
        const double first = a(i, 0);
        if (std::isnan(first)) {
            return false;
        }
        for (int j = 1; j < a.cols; ++j) {
            if (a(i, j) != first) {
                return false;
            }
        }
    }
    return true;
}

bool strictlyIncreasing(const std::vector<double>& g)
{
    for (std::size_t k = 1; k < g.size(); ++k) {
        if (!(g[k] > g[k - 1])) {
            return false;
        }
    }
    return true;
}

// Equal neighbours are returned as they are: blending them could move the
// last bit.
double blend(double a, double b, double fraction)
{
    return a == b ? a : a * (1.0 - fraction) + b * fraction;
}

}  // namespace

void validateInterp2Grid(const Grid& X, const Grid& Y, const Grid& Z)
{
    if (Z.rows < 2 || Z.cols < 2) {
        runtime::raise(Message::gridTooFewPoints, tooFewPoints);
    }
    // A single element has no direction to be constant along.
    const bool several = static_cast<long long>(X.rows) * X.cols > 1;
    if (several && !columnsConstant(X)) {
        runtime::raise(Message::gridNotMeshgrid, notMeshgrid);
    }
    if (Y.rows != X.rows || Y.cols != X.cols) {
        runtime::raise(Message::gridNotMeshgrid, notMeshgrid);
    }
    if (several && !rowsConstant(Y)) {
        runtime::raise(Message::gridNotMeshgrid, notMeshgrid);
    }
    if (Z.rows != Y.rows || Z.cols != X.cols) {
        runtime::raise(Message::gridSizeMismatch, sizeMismatch);
    }
    const GridAxes axes = gridAxes(X, Y);
    if (!strictlyIncreasing(axes.x) || !strictlyIncreasing(axes.y)) {
        runtime::raise(Message::gridNotIncreasing, notIncreasing);
    }
}

GridAxes gridAxes(const Grid& X, const Grid& Y)
{
    GridAxes axes;
    axes.x.reserve(static_cast<std::size_t>(X.cols));
    for (int j = 0; j < X.cols; ++j) {
        axes.x.push_back(X(0, j));
    }
    axes.y.reserve(static_cast<std::size_t>(Y.rows));
    for (int i = 0; i < Y.rows; ++i) {
        axes.y.push_back(Y(i, 0));
    }
    return axes;
}

GridCell locateOnGrid(const GridAxes& axes, double xq, double yq)
{
    return locateOnGrid(axes, xq, yq, GridCell{});
}

GridCell locateOnGrid(const GridAxes& axes, double xq, double yq, const GridCell& near)
{
    const std::vector<double>& x = axes.x;
    const std::vector<double>& y = axes.y;
    GridCell cell;
    cell.inside = xq >= x.front() && xq <= x.back() && yq >= y.front() && yq <= y.back();
    if (!cell.inside) {
        return cell;
    }
    const std::size_t j = FindBin(x, xq, near.j);
    const std::size_t i = FindBin(y, yq, near.i);
    cell.i = i;
    cell.j = j;
    if (xq == x[j]) {
        cell.xAt = GridCell::At::lower;
    } else if (xq == x[j + 1]) {
        cell.xAt = GridCell::At::upper;
    } else {
        cell.alpha = (xq - x[j]) / (x[j + 1] - x[j]);
    }
    if (yq == y[i]) {
        cell.yAt = GridCell::At::lower;
    } else if (yq == y[i + 1]) {
        cell.yAt = GridCell::At::upper;
    } else {
        cell.beta = (yq - y[i]) / (y[i + 1] - y[i]);
    }
    return cell;
}

double interpolateInCell(const GridCell& cell, const Grid& Z)
{
    using At = GridCell::At;
    if (!cell.inside) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    const int i = static_cast<int>(cell.i);
    const int j = static_cast<int>(cell.j);

    // Along x on rows i and i + 1.
    double lo;
    double hi;
    if (cell.xAt == At::lower) {
        lo = Z(i, j);
        hi = Z(i + 1, j);
    } else if (cell.xAt == At::upper) {
        lo = Z(i, j + 1);
        hi = Z(i + 1, j + 1);
    } else {
        lo = blend(Z(i, j), Z(i, j + 1), cell.alpha);
        hi = blend(Z(i + 1, j), Z(i + 1, j + 1), cell.alpha);
    }

    // Along y; equal values are tested before the upper node, which decides
    // the sign of a zero.
    if (cell.yAt == At::lower) {
        return lo;
    }
    if (lo == hi) {
        return lo;
    }
    if (cell.yAt == At::upper) {
        return hi;
    }
    return lo * (1.0 - cell.beta) + hi * cell.beta;
}

double Interp2Grid(const Grid& X, const Grid& Y, const Grid& Z, double xq, double yq)
{
    validateInterp2Grid(X, Y, Z);
    return interpolateInCell(locateOnGrid(gridAxes(X, Y), xq, yq), Z);
}

}  // namespace arcwell::flight
