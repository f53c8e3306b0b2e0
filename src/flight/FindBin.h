// The grid interval that holds a query, by bisection.
#pragma once

#include <cstddef>
#include <span>

namespace arcwell::flight {

// g: n >= 2 increasing values. Returns j, counted from 0, with 0 <= j <= n - 2
// and g[j] <= u < g[j + 1] for u inside the grid; u = g[n - 1] falls in the
// last interval. Values outside the grid give the first or last interval.
std::size_t FindBin(std::span<const double> g, double u);

// The same interval, tried first at `near` and its two neighbours: the
// queries of one flight move little from one evaluation to the next, and the
// bisection was a quarter of a table lookup.
std::size_t FindBin(std::span<const double> g, double u, std::size_t near);

}  // namespace arcwell::flight
