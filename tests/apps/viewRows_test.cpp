#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "io/viewRows.h"

namespace {

using arcwell::app::viewRowOf;

TEST(ViewRows, JsonInputsInEitherSpellingWithNameAndClub)
{
    const auto row = viewRowOf(
        R"({"name": "D1", "club": "Driver", "ball_speed": 167, "launch": 10.9, "back-spin": 2686,
            "wind_speed": 4, "surface": "firm-fairway"})",
        3);
    ASSERT_TRUE(row.input) << row.error;
    EXPECT_EQ(row.line, 3u);
    EXPECT_EQ(row.name, "D1");
    EXPECT_EQ(row.club, "Driver");
    EXPECT_EQ(row.input->ballSpeed, 167.0);
    EXPECT_EQ(row.input->backSpin, 2686.0);
    EXPECT_EQ(row.input->windSpeed, 4.0);
    EXPECT_EQ(row.input->surface, "firm-fairway");
}

// Results carry their inputs apart: `arcwell shot --json` lists a spin given
// as total spin and axis in both forms (the back and side spin derived from
// it were simulated), `arcwell serve` logs the units and the shot's number.
TEST(ViewRows, ResultLinesTakeTheirInputsAndIgnoreTheRest)
{
    const auto shot = viewRowOf(
        R"({"inputs": {"ball-speed": 150, "launch": 12, "direction": 0, "back-spin": 2954.4,
                       "side-spin": 520.9, "total-spin": 3000, "spin-axis": 10, "surface": 5},
            "summary": {"carryDist": 230.1}, "data": "/x"})",
        1);
    ASSERT_TRUE(shot.input) << shot.error;
    EXPECT_EQ(shot.input->backSpin, 2954.4);
    EXPECT_EQ(shot.input->sideSpin, 520.9);
    EXPECT_FALSE(shot.input->totalSpin);
    EXPECT_EQ(shot.input->surface, "5");

    const auto served = viewRowOf(
        R"({"device": "LM", "shot_number": 7, "inputs": {"units": "metric", "ball_speed": 70,
            "launch": 12, "direction": 0, "total_spin": 3000, "spin_axis": 2,
            "surface": "firm-fairway", "precision": "exact"}, "result": {"carry": 180}})",
        2);
    ASSERT_TRUE(served.input) << served.error;
    EXPECT_EQ(served.name, "shot 7");
    EXPECT_EQ(served.input->units, arcwell::Units::metric);
    EXPECT_EQ(served.input->totalSpin, 3000.0);
}

TEST(ViewRows, MalformedLinesBecomeTheRowsError)
{
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {R"({"ball_speed": 150, "launch": )", "line 7: malformed JSON"},
        {R"([150, 12])", "line 7: not a JSON object"},
        {R"({"ball_speed": 150, "launch": 12, "backspinn": 3000})", "line 7: unknown key 'backspinn'"},
    };
    for (const auto& c : cases) {
        const auto row = viewRowOf(c.text, 7);
        EXPECT_FALSE(row.input) << c.text;
        EXPECT_EQ(row.error.rfind(c.error, 0), 0u) << row.error;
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
    using Published = std::vector<std::pair<std::string, double>>;
    const struct {
        std::string name;
        std::string text;
        std::vector<std::string> names;  // of the rows that parse
        std::vector<std::string> clubs;
        std::vector<Published> published = {};  // of each row, when any has some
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
        // published values to compare with: numbers only, in either spelling
        {"published.csv",
         "name,ball-speed,launch,back-spin,published-carry,published-apex\nA,167,10.9,2686,275,32\n"
         "B,120,16,7000,n/a,\n",
         {"A", "B"}, {"", ""}, {Published{{"carry", 275.0}, {"apex", 32.0}}, Published{}}},
        {"published.jsonl",
         "{\"ball_speed\": 167, \"launch\": 10.9, \"back_spin\": 2686, \"published_carry\": 275, "
         "\"published-apex\": 32}\n",
         {""}, {""}, {Published{{"carry", 275.0}, {"apex", 32.0}}}},  // in the line's order
    };
    for (const auto& c : cases) {
        const auto rows = arcwell::app::readViewRows(write(c.name, c.text));
        ASSERT_EQ(rows.size(), c.names.size()) << c.name;
        for (std::size_t k = 0; k < rows.size(); ++k) {
            EXPECT_TRUE(rows[k].input) << c.name << ": " << rows[k].error;
            EXPECT_EQ(rows[k].name, c.names[k]) << c.name;
            EXPECT_EQ(rows[k].club, c.clubs[k]) << c.name;
            if (!c.published.empty()) {
                EXPECT_EQ(rows[k].published, c.published[k]) << c.name;
            }
        }
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
