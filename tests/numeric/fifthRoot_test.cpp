#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "numeric/fifthRoot.h"

namespace {

using arcwell::numeric::fifthRoot;

// Within 1e-8 of the library's pow(x, 0.2) over the whole normal range (the
// step control's ratios lie between 1e-20 and 1e20), exact on powers of 32,
// and the library's own answer outside it.
TEST(fifthRoot, IsTheLibrarysPowToOneInAHundredMillion)
{
    for (const double x : {1.0, 32.0, 1.0 / 32.0, 1024.0}) {
        EXPECT_NEAR(fifthRoot(x), std::pow(x, 0.2), 1e-15 * std::pow(x, 0.2)) << x;
    }
    std::mt19937_64 rng(5);
    std::uniform_real_distribution<double> exponent(-300.0, 300.0);
    std::uniform_real_distribution<double> mantissa(1.0, 10.0);
    double worst = 0.0;
    for (int k = 0; k < 200000; ++k) {
        const double x = mantissa(rng) * std::pow(10.0, exponent(rng));
        const double want = std::pow(x, 0.2);
        worst = std::fmax(worst, std::fabs(fifthRoot(x) - want) / want);
    }
    EXPECT_LT(worst, 1e-8);
    const double inf = std::numeric_limits<double>::infinity();
    const double tiny = std::numeric_limits<double>::denorm_min();
    EXPECT_EQ(fifthRoot(0.0), 0.0);
    EXPECT_EQ(fifthRoot(inf), inf);
    EXPECT_EQ(fifthRoot(tiny), std::pow(tiny, 0.2));
    EXPECT_TRUE(std::isnan(fifthRoot(std::nan(""))));
    EXPECT_TRUE(std::isnan(fifthRoot(-1.0)));
}

}  // namespace
