#include <gtest/gtest.h>

#include <string>

#include "viewRows.h"

namespace {

using arcwell::app::viewRowOf;

TEST(ViewRows, JsonInputsInEitherSpellingWithNameAndClub)
{
    const auto row = viewRowOf(
        R"({"name": "D1", "club": "Driver", "ball_speed": 167, "launch": 10.9, "back-spin": 2686,
            "wind_speed": "4"})",
        3);
    ASSERT_TRUE(row.row.shot) << row.row.error;
    EXPECT_EQ(row.row.line, 3u);
    EXPECT_EQ(row.row.name, "D1");
    EXPECT_EQ(row.club, "Driver");
    EXPECT_EQ(row.row.shot->launch.ballSpeed, 167.0);
    EXPECT_EQ(row.row.shot->launch.backSpin, 2686.0);
    EXPECT_EQ(row.row.shot->conditions.windSpeed, 4.0);
}

// A result lists both spin forms when the spin came as total spin and axis:
// the back and side spin it derived are what was simulated.
TEST(ViewRows, ResultLinesTakeTheirInputsAndIgnoreTheRest)
{
    const auto row = viewRowOf(
        R"({"inputs": {"ball-speed": 150, "launch": 12, "direction": 0, "back-spin": 2954.4,
                       "side-spin": 520.9, "total-spin": 3000, "spin-axis": 10, "surface": 5},
            "summary": {"carryDist": 230.1}, "data": "/x"})",
        1);
    ASSERT_TRUE(row.row.shot) << row.row.error;
    EXPECT_EQ(row.row.shot->launch.backSpin, 2954.4);
    EXPECT_EQ(row.row.shot->launch.sideSpin, 520.9);
}

TEST(ViewRows, MalformedLinesBecomeTheRowsError)
{
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {R"({"ball_speed": 150, "launch": )", "line 7: malformed JSON"},
        {R"([150, 12])", "line 7: not a JSON object"},
        {R"({"ball_speed": 150, "launch": 12, "backspin": 3000})", "line 7: unknown input 'backspin'"},
        {R"({"ball_speed": 150, "launch": [12], "back_spin": 3000})", "line 7: launch: not a number"},
    };
    for (const auto& c : cases) {
        const auto row = viewRowOf(c.text, 7);
        EXPECT_FALSE(row.row.shot) << c.text;
        EXPECT_EQ(row.row.error.rfind(c.error, 0), 0u) << row.row.error;
    }
}

}  // namespace
