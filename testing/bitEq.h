// Equality to the bit, the comparison every reproducibility test makes: a NaN
// equals only a NaN of the same payload and sign, and -0 differs from +0.
#pragma once

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdio>

namespace arcwell::testing {

inline ::testing::AssertionResult BitEq(double actual, double expected)
{
    const auto a = std::bit_cast<std::uint64_t>(actual);
    const auto e = std::bit_cast<std::uint64_t>(expected);
    if (a == e) {
        return ::testing::AssertionSuccess();
    }
    char text[128];
    std::snprintf(text, sizeof text, "%.17g (0x%016llx) is not bitwise %.17g (0x%016llx)", actual,
                  static_cast<unsigned long long>(a), expected, static_cast<unsigned long long>(e));
    return ::testing::AssertionFailure() << text;
}

}  // namespace arcwell::testing
