#include <gtest/gtest.h>

#include "runtime/raise.h"
#include "testing/expectReport.h"

namespace {

using namespace arcwell::runtime;

TEST(Raise, BoundsReportCountsFromOneAndNamesTheArray)
{
    const BoundsSite named{585, 7, "path0.y", "Arcwell", "Arcwell"};
    EXPECT_REPORT(raiseBoundsError(31, 1, 30, named),
                  "Index exceeds array dimensions. Index value 31 exceeds valid range [1-30] for "
                  "array 'path0.y'.",
                  "Arcwell", 585);
    // A 0-based site: index 0 with high bound 4 reads as index 1 of [1-5].
    const BoundsSite anonymous{12, 3, "", "ClipTrajectory", "awTrajectory"};
    EXPECT_REPORT(raiseBoundsError(0, 0, 4, anonymous),
                  "Index exceeds array dimensions. Index value 1 exceeds valid range [1-5].",
                  "ClipTrajectory", 12);
}

TEST(Raise, OwnErrorWritesItsTextThenTheErrorCallReport)
{
    EXPECT_OWN_ERROR(raiseOwnError("Roll: stimpR<=0 || stimpL<=0"), "Roll: stimpR<=0 || stimpL<=0");
}

TEST(Raise, FormattedMessages)
{
    EXPECT_REPORT(raiseNegativeValue(-1.0, {"awReadAeroTableIX", 26}),
                  "Value -1 is not greater than or equal to zero.\nExiting to prevent memory "
                  "corruption.",
                  "awReadAeroTableIX", 26);
    EXPECT_REPORT(raiseTooManyOpenFiles(20, {"cfopen", 111}),
                  "For code generation, maximum number of open files is 20.", "cfopen", 111);
    EXPECT_REPORT(raiseAcosDomainError(),
                  "Domain error. To compute complex results from real x, use 'acos(complex(x))'.",
                  "acos", 14);
    EXPECT_REPORT(raiseSqrtDomainError(),
                  "Domain error. To compute complex results from real x, use 'sqrt(complex(x))'.",
                  "sqrt", 13);
    EXPECT_REPORT(raisePowerDomainError(),
                  "Domain error. To compute complex results, make at least one input complex, e.g. "
                  "'power(complex(a),b)'.",
                  "fltpower", 82);
}

TEST(Report, WhatHoldsTheWholeTextInStreamOrder)
{
    const Report own("ClipTrajectory: s<0 || s>1", "fixed", "error", 24);
    EXPECT_STREQ(own.what(), "ClipTrajectory: s<0 || s>1\nfixed\nError in error (line 24)");
    const Report plain("", "Grid values must be strictly increasing.", "unmeshgrid", 28);
    EXPECT_STREQ(plain.what(), "Grid values must be strictly increasing.\nError in unmeshgrid (line 28)");
}

// A failure of the core as the public model tells it: the routine's own
// message and the library's own words, the place, none of the numeric
// library's texts.
TEST(Report, InPlainWordsWithoutTheNumericLibrarysTexts)
{
    EXPECT_EQ(plainReport(
                  "Domain error. To compute complex results, make at least one input complex, "
                  "e.g. 'power(complex(a),b)'.\nError in fltpower (line 82)"),
              "a step of the computation failed (in fltpower, line 82)");
    EXPECT_EQ(plainReport(
                  "awDensity: temperature (K)<=0\nDetected a run-time error from a call to the "
                  "function ASSERT or ERROR, but unable to report the details in standalone code. "
                  "To see the error message, generate and execute a MEX function.\nError in error "
                  "(line 24)"),
              "awDensity: temperature (K)<=0 (in error, line 24)");
    EXPECT_EQ(plainReport("The bounce integration did not end within its limit "
                                            "of 100 steps.\nError in Rebound (line 61)"),
              "The bounce integration did not end within its limit of 100 steps. (in Rebound, "
              "line 61)");
}

}  // namespace
