// Linear interpolation at the fixed abscissa 0.85: the ball's position 0.85 s
// after launch, read off the launch flight's samples.
#pragma once

#include <span>

namespace arcwell::driver {

// The piecewise linear function through (x[k], y[k]) at 0.85, NaN outside
// [x first, x last] (no extrapolation). x may be strictly increasing or
// strictly decreasing; equal lengths, at least two points and no NaN in x are
// required.
double interp1_work(std::span<const double> x, std::span<const double> y);

}  // namespace arcwell::driver
