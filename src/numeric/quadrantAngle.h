// atan2(y, x) for a point of the closed first quadrant (x, y >= 0, not both
// 0), within two units in the last place of the C library's value, at a
// fraction of its cost: the soil model of the adaptive impacts asks for one
// or two such angles on every evaluation, and the library's general atan2
// (signs, infinities, the whole range of magnitudes) was a sixth of a shot.
//
// The angle is reduced to atan(t) with t in [0, 1] (the octant below the
// diagonal, or pi/2 minus the one above), then to atan(c) + atan(u) with c the
// nearest multiple of 1/16, u = (t - c) / (1 + t c) at most 1/32 in
// magnitude, where the odd series of atan to u^13 leaves a remainder below
// 1e-20. The 17 values atan(c) are the C library's, taken once.
#pragma once

#include <array>
#include <cmath>
#include <cstddef>

namespace arcwell::numeric {

namespace detail {

inline const std::array<double, 17>& atanOfSixteenths()
{
    static const std::array<double, 17> table = [] {
        std::array<double, 17> values{};
        for (std::size_t k = 0; k < values.size(); ++k) {
            values[k] = std::atan(static_cast<double>(k) / 16.0);
        }
        return values;
    }();
    return table;
}

// atan(t) for t in [0, 1]. The nearest sixteenth by truncating t·16 + 1/2,
// which spares the library call of nearbyint (3 % of a fast shot); at a tie
// it takes the upper one where nearbyint takes the even one, and either
// leaves u within 1/32.
inline double atanOfUnitInterval(double t)
{
    const auto k = static_cast<std::size_t>(t * 16.0 + 0.5);
    const double c = static_cast<double>(k) / 16.0;
    const double u = (t - c) / (1.0 + t * c);
    const double u2 = u * u;
    // u - u^3/3 + u^5/5 - ... - u^11/11 + u^13/13, inner terms first.
    const double series =
        u * (1.0 +
             u2 * (-1.0 / 3.0 +
                   u2 * (1.0 / 5.0 +
                         u2 * (-1.0 / 7.0 + u2 * (1.0 / 9.0 + u2 * (-1.0 / 11.0 + u2 / 13.0))))));
    return atanOfSixteenths()[k] + series;
}

}  // namespace detail

// Outside the quadrant, and for NaN, the library's atan2.
inline double quadrantAngle(double y, double x)
{
    constexpr double halfPi = 1.5707963267948966;
    const bool below = y <= x;
    const double t = below ? y / x : x / y;
    if (!(t >= 0.0 && t <= 1.0)) {
        return std::atan2(y, x);
    }
    return below ? detail::atanOfUnitInterval(t) : halfPi - detail::atanOfUnitInterval(t);
}

}  // namespace arcwell::numeric
