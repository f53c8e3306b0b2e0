#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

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

namespace {

TEST(ViewRows, FilesOfEveryKind)
{
    const auto dir = std::filesystem::temp_directory_path() /
                     ("arcwell-viewRows-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto write = [&](const std::string& name, const std::string& text) {
        std::ofstream(dir / name, std::ios::binary) << text;
        return dir / name;
    };
    const struct {
        std::string name;
        std::string text;
        std::vector<std::string> names;  // of the rows that parse
        std::vector<std::string> clubs;
    } cases[] = {
        {"inputs.csv", "name,club,ball-speed,launch,back-spin\nA,Driver,167,10.9,2686\nB,,120,16,7000\n",
         {"A", "B"}, {"Driver", ""}},
        // a batch's results: the summary and error columns are not inputs
        {"results.csv", "name,ball-speed,launch,back-spin,carryDist,error\nA,167,10.9,2686,270.1,\n",
         {"A"}, {""}},
        {"shots.jsonl", "{\"name\": \"A\", \"ball_speed\": 167, \"launch\": 10.9, \"back_spin\": 2686}\n\n"
                        "{\"name\": \"B\", \"club\": \"7i\", \"ball_speed\": 120, \"launch\": 16, \"back_spin\": 7000}\n",
         {"A", "B"}, {"", "7i"}},
        {"shot.json", "{\n  \"inputs\": {\"ball-speed\": 167, \"launch\": 10.9, \"back-spin\": 2686}\n}\n",
         {""}, {""}},
        {"array.txt", "[{\"name\": \"A\", \"ball_speed\": 167, \"launch\": 10.9, \"back_spin\": 2686}]",
         {"A"}, {""}},
    };
    for (const auto& c : cases) {
        const auto rows = arcwell::app::readViewRows(write(c.name, c.text));
        ASSERT_EQ(rows.size(), c.names.size()) << c.name;
        for (std::size_t k = 0; k < rows.size(); ++k) {
            EXPECT_TRUE(rows[k].row.shot) << c.name << ": " << rows[k].row.error;
            EXPECT_EQ(rows[k].row.name, c.names[k]) << c.name;
            EXPECT_EQ(rows[k].club, c.clubs[k]) << c.name;
        }
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
