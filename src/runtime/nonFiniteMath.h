// atan2, pow and round with the treatment of NaN, infinities and signed zeros
// that the rest of the library relies on. Inline: they sit on the hot paths of
// the integrators.
#pragma once

#include <cmath>
#include <limits>

namespace arcwell::runtime {

// -1, 0 or +1; NaN stays NaN so that a broken state shows in every result
// built on it and cannot look like rest.
inline double sign(double a)
{
    if (a < 0.0) {
        return -1.0;
    }
    if (a > 0.0) {
        return 1.0;
    }
    return a == 0.0 ? 0.0 : a;
}

inline double rt_atan2d_snf(double y, double x)
{
    if (std::isnan(y) || std::isnan(x)) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    if (std::isinf(y) && std::isinf(x)) {
        return std::atan2(y > 0.0 ? 1.0 : -1.0, x > 0.0 ? 1.0 : -1.0);
    }
    if (x == 0.0) {
        if (y > 0.0) {
            return 1.5707963267948966;
        }
        if (y < 0.0) {
            return -1.5707963267948966;
        }
        return 0.0;
    }
    return std::atan2(y, x);
}

inline double rt_powd_snf(double base, double exponent)
{
    if (std::isnan(base) || std::isnan(exponent)) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    if (std::isinf(exponent)) {
        const double magnitude = std::fabs(base);
        if (magnitude == 1.0) {
            return 1.0;
        }
        const bool grows = (magnitude > 1.0) == (exponent > 0.0);
        return grows ? std::numeric_limits<double>::infinity() : 0.0;
    }
    if (exponent == 0.0) {
        return 1.0;
    }
    if (exponent == 1.0) {
        return base;
    }
    if (exponent == -1.0) {
        return 1.0 / base;
    }
    if (exponent == 2.0) {
        return base * base;
    }
    if (exponent == 0.5 && base >= 0.0) {
        return std::sqrt(base);
    }
    if (base < 0.0 && exponent > std::floor(exponent)) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    return std::pow(base, exponent);
}

// Half away from zero. Beyond 2^52 every double is already whole.
inline double rt_roundd_snf(double u)
{
    if (std::fabs(u) < 4503599627370496.0) {
        if (u >= 0.5) {
            return std::floor(u + 0.5);
        }
        if (u > -0.5) {
            return u * 0.0;
        }
        return std::ceil(u - 0.5);
    }
    return u;
}

}  // namespace arcwell::runtime
