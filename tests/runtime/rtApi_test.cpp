// The exported reporters and numeric functions as a host sees them: the exact
// bytes on standard error and the abort that follows.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <limits>
#include <string>
#include <string_view>

#include "Arcwell.h"

namespace {

// A regular expression that matches exactly `literal` and nothing around it,
// so that a death test checks the whole of standard error byte for byte.
std::string exactly(std::string_view literal)
{
    std::string pattern = "^";
    for (const char c : literal) {
        if (std::string_view(".[]()*+?{}|^$\\").find(c) != std::string_view::npos) {
            pattern += '\\';
        }
        pattern += c;
    }
    pattern += '$';
    return pattern;
}

const ::testing::KilledBySignal aborted(SIGABRT);

rtBoundsCheckInfo site(const char* arrayName, const char* routine, int32_T line)
{
    return {-1, -1, line, 7, arrayName, routine, "Arcwell", 0};
}

TEST(RtDynamicBoundsError, ReportsFromOneAndNamesTheArrayWhenItHasAName)
{
    struct Case {
        const char* name;
        int32_T index, low, high;
        rtBoundsCheckInfo site;
        const char* standardError;
    };
    const Case cases[] = {
        {"0-based site counts from 1", 0, 0, 4, site("flt.spdRel", "ClipTrajectory", 101),
         "Index exceeds array dimensions. Index value 1 exceeds valid range [1-5] for array "
         "'flt.spdRel'.\nError in ClipTrajectory (line 101)\n"},
        {"empty array name", 7, 1, 5, site("", "Roll", 3),
         "Index exceeds array dimensions. Index value 7 exceeds valid range [1-5].\n"
         "Error in Roll (line 3)\n"},
        // A 1-based site is reported as it is, index 0 included.
        {"no array name", 0, 1, 3, site(nullptr, "odeRK4", 55),
         "Index exceeds array dimensions. Index value 0 exceeds valid range [1-3].\n"
         "Error in odeRK4 (line 55)\n"},
    };
    for (const auto& c : cases) {
        EXPECT_EXIT(rtDynamicBoundsError(c.index, c.low, c.high, &c.site), aborted,
                    exactly(c.standardError))
            << c.name;
    }
}

TEST(RtErrorWithMessageID, WritesTheMessageAndLocationThenAborts)
{
    struct Case {
        const char* name;
        std::function<void()> report;
        const char* standardError;
    };
    const Case cases[] = {
        {"invalid file identifier", [] { b_rtErrorWithMessageID("cast_and_validate_fid", 293); },
         "Invalid file identifier. Use fopen to generate a valid file identifier.\n"
         "Error in cast_and_validate_fid (line 293)\n"},
        {"acos domain", [] { t_rtErrorWithMessageID("acos", "acos", 14); },
         "Domain error. To compute complex results from real x, use 'acos(complex(x))'.\n"
         "Error in acos (line 14)\n"},
        // The function name is printed with a precision of 4.
        {"function name cut at four", [] { t_rtErrorWithMessageID("sqrtf", "sqrt", 13); },
         "Domain error. To compute complex results from real x, use 'sqrt(complex(x))'.\n"
         "Error in sqrt (line 13)\n"},
        {"error call", [] { d_rtErrorWithMessageID("error", 24); },
         "Detected a run-time error from a call to the function ASSERT or ERROR, but unable to "
         "report the details in standalone code. To see the error message, generate and execute "
         "a MEX function.\nError in error (line 24)\n"},
    };
    for (const auto& c : cases) {
        EXPECT_EXIT(c.report(), aborted, exactly(c.standardError)) << c.name;
    }
}

TEST(RtReportErrorLocation, WritesOnlyTheLocationAndReturns)
{
    EXPECT_EXIT(
        {
            rtReportErrorLocation("Roll2Global", 12);
            std::fflush(stderr);
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(0), exactly("Error in Roll2Global (line 12)\n"));
}

TEST(RtIsNullOrEmptyString, TrueOnlyForNoText)
{
    EXPECT_TRUE(rtIsNullOrEmptyString(nullptr));
    EXPECT_TRUE(rtIsNullOrEmptyString(""));
    EXPECT_FALSE(rtIsNullOrEmptyString(" "));
    EXPECT_FALSE(rtIsNullOrEmptyString("flt.x"));
}

std::uint64_t bits(double value)
{
    return std::bit_cast<std::uint64_t>(value);
}

// The exported names reach the same functions as the core's; their full
// tables are tested there, so one or two telling values each suffice here.
TEST(RtNumericFunctions, ExportedWithTheirNonFiniteRules)
{
    constexpr double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(bits(rt_atan2d_snf(inf, -inf)), bits(std::atan2(1.0, -1.0)));
    EXPECT_EQ(bits(rt_atan2d_snf(-1.0, -0.0)), bits(-1.5707963267948966));
    EXPECT_TRUE(std::isnan(rt_powd_snf(-8.0, 1.0 / 3.0)));
    EXPECT_EQ(rt_powd_snf(-2.0, 3.0), -8.0);
    EXPECT_EQ(rt_roundd_snf(-2.5), -3.0);
    EXPECT_EQ(bits(rt_roundd_snf(-0.3)), bits(-0.0));
}

}  // namespace
