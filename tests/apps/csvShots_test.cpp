#include <gtest/gtest.h>

#include <string>

#include "io/csvShots.h"
#include "io/exitStatus.h"

namespace {

using arcwell::app::parseCsv;
using arcwell::app::shotsOf;

TEST(CsvShots, ColumnsInAnyOrderWithDefaultsForTheRest)
{
    const auto shots = shotsOf(parseCsv("back-spin,name,launch,ball-speed,wind-speed,surface\n"
                                        "2686,Driver,10.9,167,,\n"
                                        "7000,,16,120,12,3\n",
                                        "in.csv"),
                               "in.csv");
    ASSERT_EQ(shots.size(), 2u);
    ASSERT_TRUE(shots[0].shot) << shots[0].error;
    EXPECT_EQ(shots[0].name, "Driver");
    EXPECT_EQ(shots[0].shot->input.ballSpeed, 167.0);
    EXPECT_EQ(shots[0].shot->input.launch, 10.9);
    EXPECT_EQ(shots[0].shot->input.backSpin, 2686.0);
    EXPECT_FALSE(shots[0].shot->input.windSpeed);
    EXPECT_EQ(shots[0].shot->input.surface, "firm-fairway");
    ASSERT_TRUE(shots[1].shot) << shots[1].error;
    EXPECT_EQ(shots[1].shot->input.windSpeed, 12.0);
    EXPECT_EQ(shots[1].shot->input.surface, "3");
}

// Both forms reach the model as given; its rules (never both, never none)
// are the batch's and the other front ends' alike.
TEST(CsvShots, EitherSpinFormPerRow)
{
    const auto shots =
        shotsOf(parseCsv("ball-speed,launch,back-spin,side-spin,total-spin,spin-axis,surface\n"
                         "150,12,3000,300,,,rough\n"
                         "150,12,,,3000,10,\n",
                         "in.csv"),
                "in.csv");
    ASSERT_EQ(shots.size(), 2u);
    ASSERT_TRUE(shots[0].shot);
    EXPECT_EQ(shots[0].shot->input.sideSpin, 300.0);
    EXPECT_EQ(shots[0].shot->input.surface, "rough");
    EXPECT_FALSE(shots[0].shot->spinAxisForm);
    ASSERT_TRUE(shots[1].shot);
    EXPECT_EQ(shots[1].shot->input.totalSpin, 3000.0);
    EXPECT_EQ(shots[1].shot->input.spinAxis, 10.0);
    EXPECT_TRUE(shots[1].shot->spinAxisForm);
}

TEST(CsvShots, RowErrorsNameTheirLine)
{
    const auto shots = shotsOf(parseCsv("ball-speed,launch,back-spin,surface\n"
                                        "150,abc,3000,\n"
                                        "150,12,3000,5.5\n"
                                        ",12,3000,\n"
                                        "150,12\n",
                                        "in.csv"),
                               "in.csv");
    ASSERT_EQ(shots.size(), 4u);
    EXPECT_EQ(shots[0].error, "line 2: launch: 'abc' is not a number");
    EXPECT_EQ(shots[1].error, "") << "a surface is checked against the table when simulated";
    EXPECT_EQ(shots[2].error, "line 4: missing ball-speed (mph)");
    EXPECT_EQ(shots[3].error, "line 5: 2 fields where the header has 4");
    for (const std::size_t k : {0, 2, 3}) {
        EXPECT_FALSE(shots[k].shot);
    }
}

TEST(CsvShots, HeaderProblemsStopTheFile)
{
    struct Case {
        const char* header;
        const char* message;
    };
    const Case cases[] = {
        {"launch,back-spin\n", "in.csv:1: no column ball-speed (mph)"},
        {"ball-speed,back-spin\n", "in.csv:1: no column launch (deg)"},
        {"ball-speed,launch,side-spin\n", "in.csv:1: no spin column"},
    };
    for (const Case& c : cases) {
        try {
            shotsOf(parseCsv(c.header, "in.csv"), "in.csv");
            ADD_FAILURE() << "no error for " << c.header;
        } catch (const arcwell::app::InputError& error) {
            EXPECT_EQ(std::string(error.what()).rfind(c.message, 0), 0u) << error.what();
        }
    }
}

}  // namespace

namespace {

TEST(CsvShots, ClubAndPublishedColumnsAreNotesNotInputs)
{
    const auto shots = shotsOf(parseCsv("club,ball-speed,launch,back-spin,published-carry\n"
                                        "Driver,167,10.9,2686,275\n"
                                        "7 iron,120,16.3,7097,\n",
                                        "in.csv"),
                               "in.csv");
    ASSERT_EQ(shots.size(), 2u);
    ASSERT_TRUE(shots[0].shot) << shots[0].error;
    EXPECT_EQ(arcwell::app::noteOf(shots[0], "club"), "Driver");
    EXPECT_EQ(arcwell::app::noteOf(shots[0], "published-carry"), "275");
    EXPECT_EQ(arcwell::app::noteOf(shots[1], "published-carry"), "");
    EXPECT_EQ(arcwell::app::noteOf(shots[1], "published-apex"), "");
}

}  // namespace

namespace {

// A connector's own export: its headers, its units, the spin in both forms,
// columns no input is; read as the batch, the page and simulate_many read it.
TEST(CsvShots, ALaunchMonitorExportIsReadAsItsShots)
{
    const std::string csv =
        "Date,Club,Ball Speed (km/h),Launch Angle (°),H. Launch Angle (°),Total Spin (RPM),"
        "Spin Axis (°),Back Spin,Side Spin,Club Speed (mph),Carry (yds)\n"
        "2027-01-02,7i,193.1,16.3,-1.2,7100,-3.5,7087,-433,87.1,165.2\n";
    const auto shots = shotsOf(parseCsv(csv, "export.csv"), "export.csv");
    ASSERT_EQ(shots.size(), 1u);
    ASSERT_TRUE(shots[0].shot) << shots[0].error;
    const arcwell::ShotInput& in = shots[0].shot->input;
    EXPECT_EQ(in.units, arcwell::Units::imperial);
    EXPECT_DOUBLE_EQ(in.ballSpeed, arcwell::convertUnits(193.1 / 3.6, arcwell::Quantity::speed,
                                                         arcwell::Units::metric,
                                                         arcwell::Units::imperial));
    EXPECT_EQ(in.launch, 16.3);
    EXPECT_EQ(in.direction, -1.2);
    // both forms, as monitors give them: the total with its axis is simulated
    EXPECT_EQ(in.totalSpin, 7100.0);
    EXPECT_EQ(in.spinAxis, -3.5);
    EXPECT_FALSE(in.backSpin);
    EXPECT_TRUE(shots[0].shot->spinAxisForm);
    EXPECT_EQ(arcwell::app::noteOf(shots[0], "Club Speed (mph)"), "87.1");
    EXPECT_EQ(arcwell::app::noteOf(shots[0], "Club"), "7i");

    // the rest by a mapping; a metric row takes a stated imperial unit over
    const std::string own = "Vel (mph),Elev,units,Spin\n100,12,metric,3000\n";
    const arcwell::ColumnMapping mapping[] = {{"Vel", "ball_speed"}, {"Elev", "launch"}};
    const auto mapped = shotsOf(parseCsv(own, "own.csv"), "own.csv", {}, mapping);
    ASSERT_TRUE(mapped[0].shot) << mapped[0].error;
    EXPECT_EQ(mapped[0].shot->input.units, arcwell::Units::metric);
    EXPECT_DOUBLE_EQ(mapped[0].shot->input.ballSpeed,
                     arcwell::convertUnits(100.0, arcwell::Quantity::speed,
                                           arcwell::Units::imperial, arcwell::Units::metric));
    EXPECT_EQ(mapped[0].shot->input.launch, 12.0);
    EXPECT_THROW(shotsOf(parseCsv("Ball Speed (rpm),launch,back-spin\n1,2,3\n", "bad.csv"),
                         "bad.csv"),
                 arcwell::app::InputError);
}

}  // namespace
