#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "io/exitStatus.h"
#include "io/numberText.h"
#include "testing/bitEq.h"

namespace {

using arcwell::testing::BitEq;

using arcwell::app::exactText;
using arcwell::app::parseNumber;

TEST(ExactText, ReadsBackToTheSameBits)
{
    const double values[] = {0.1,
                             10.899999999999997,
                             276.4260141871656,
                             1e-300,
                             std::numeric_limits<double>::denorm_min(),
                             std::numeric_limits<double>::max(),
                             -std::numeric_limits<double>::infinity()};
    for (const double value : values) {
        const std::string text = exactText(value);
        const double back = *parseNumber(text, "x");
        EXPECT_TRUE(BitEq(back, value)) << text;
    }
    EXPECT_EQ(exactText(167.0), "167");
    // one spelling of NaN and of zero, whatever their sign bits
    EXPECT_EQ(exactText(std::nan("")), "nan");
    EXPECT_EQ(exactText(-std::nan("")), "nan");
    EXPECT_EQ(exactText(-0.0), "0");
}

TEST(ParseNumber, AcceptsWhatSpreadsheetsWriteAndNothingElse)
{
    struct Good {
        const char* text;
        double value;
    };
    for (const Good& c : {Good{"167", 167.0}, Good{" 10.9\t", 10.9}, Good{"+5", 5.0},
                          Good{"-2.5e3", -2500.0}, Good{".5", 0.5}}) {
        EXPECT_EQ(parseNumber(c.text, "x"), c.value) << c.text;
    }
    EXPECT_FALSE(parseNumber("", "x").has_value());
    EXPECT_FALSE(parseNumber("  ", "x").has_value());
    // not finite, but a number: the shot's range check is what refuses it
    EXPECT_TRUE(std::isnan(*parseNumber("nan", "x")));

    struct Bad {
        const char* text;
        const char* message;
    };
    for (const Bad& c :
         {Bad{"abc", "launch: 'abc' is not a number"},
          Bad{"10.9x", "launch: '10.9x' is not a number"},
          Bad{"1,5", "launch: '1,5' is not a number"}, Bad{"++5", "launch: '++5' is not a number"},
          Bad{"1 2", "launch: '1 2' is not a number"},
          Bad{"0x10", "launch: '0x10' is not a number"},
          Bad{"1e400", "launch: 1e400 is beyond the range of a double"}}) {
        try {
            parseNumber(c.text, "launch");
            ADD_FAILURE() << "no error for " << c.text;
        } catch (const arcwell::app::InputError& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
}

}  // namespace
