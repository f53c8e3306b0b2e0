// x^(1/5) for the step-size control of the adaptive impacts, one a step:
// the library's pow(x, 0.2) in its place cost 0.9 % more of a fast drive's
// instructions. The control only scales the next step by it, so a relative
// error of 1e-8 is as good as the correctly rounded root.
//
// A first guess from the exponent divided by five (the bits of a positive
// double are nearly a scaled log2 of it), then four Newton steps for
// y^5 = x, each squaring the relative error (times about 2): 15 % at worst,
// then 5e-2, 4e-3, 3e-5, 2e-9.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace arcwell::numeric {

// For x not a positive normal finite double (0, subnormal, infinite, NaN,
// negative) the library's pow(x, 0.2).
inline double fifthRoot(double x)
{
    if (!(x >= std::numeric_limits<double>::min() && x <= std::numeric_limits<double>::max())) {
        return std::pow(x, 0.2);
    }
    constexpr std::uint64_t one = 0x3FF0000000000000;  // the bits of 1.0
    std::uint64_t bits = 0;
    std::memcpy(&bits, &x, sizeof bits);
    bits = bits / 5 + one / 5 * 4;
    double y = 0.0;
    std::memcpy(&y, &bits, sizeof y);
    for (int k = 0; k < 4; ++k) {
        const double y2 = y * y;
        y = 0.2 * (4.0 * y + x / (y2 * y2));
    }
    return y;
}

}  // namespace arcwell::numeric
