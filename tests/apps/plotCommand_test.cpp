// `arcwell plot`: valid, self-contained SVG.
#include "programFixture.h"

namespace {

using namespace arcwell::testing;

// The SVG is checked by python3's XML parser: well formed, nothing external,
// one path per shot and view, the legend's names.
TEST_F(Program, PlotIsValidSelfContainedSvg)
{
    if (std::string(ARCWELL_PYTHON).empty()) {
        GTEST_SKIP() << "no python3 to parse the SVG";
    }
    const auto check = [&](const std::filesystem::path& svg,
                           const std::vector<std::string>& names) {
        std::string command =
            quoted(ARCWELL_PYTHON) + " " + quoted(ARCWELL_CHECK_SVG) + " " + quoted(svg.string());
        for (const std::string& name : names) {
            command += " " + quoted(name);
        }
        return std::system(command.c_str());
    };

    const auto many = dir.path() / "many.svg";
    const Outcome r = run({"plot", "--csv", std::string(ARCWELL_EXAMPLES) + "/shots.csv", "-o",
                           many.string(), "--data", data.string()});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(check(many, {"Driver", "3 wood", "5 iron", "7 iron", "9 iron", "Pitching wedge"}), 0);

    // the validation figure marks the published carry and apex of each club
    const auto tour = dir.path() / "tour.svg";
    const Outcome published = run({"plot", "--csv",
                                   std::string(ARCWELL_EXAMPLES) + "/tour-edition-b.csv", "-o",
                                   tour.string(), "--data", data.string()});
    ASSERT_EQ(published.status, 0) << published.err;
    EXPECT_EQ(check(tour, {"--published", "24", "Driver", "3-wood", "5-wood", "Hybrid", "3 iron",
                           "4 iron", "5 iron", "6 iron", "7 iron", "8 iron", "9 iron", "PW"}),
              0);

    const auto input = dir.write("odd.csv", "ball-speed,launch,back-spin,name\n"
                                            "150,12,3000,\"<Tom & \"\"Jerry\"\">\"\n"
                                            "250,12,3000,too fast\n"
                                            "120,16,7000,\n");
    const auto odd = dir.path() / "odd.svg";
    const Outcome partly =
        run({"plot", "--csv", input.string(), "-o", odd.string(), "--data", data.string()});
    EXPECT_EQ(partly.status, 2) << "a row out of range is left out and reported";
    EXPECT_NE(partly.err.find("line 3: ball speed 250 mph is not below 200 mph"),
              std::string::npos)
        << partly.err;
    EXPECT_EQ(check(odd, {"<Tom & \"Jerry\">", "shot 3"}), 0);

    const auto single = dir.path() / "one.svg";
    const Outcome one = run({"plot", "--ball-speed", "167", "--launch", "10.9", "--back-spin",
                             "2686", "-o", single.string(), "--data", data.string()});
    ASSERT_EQ(one.status, 0) << one.err;
    EXPECT_EQ(check(single, {"shot 1"}), 0);

    const Outcome outOfRange =
        run({"plot", "--ball-speed", "250", "--launch", "10.9", "--back-spin", "2686", "-o",
             (dir.path() / "none.svg").string(), "--data", data.string()});
    EXPECT_EQ(outOfRange.status, 2);
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "none.svg"));
    const Outcome both = run({"plot", "--csv", input.string(), "--launch", "3", "-o",
                              (dir.path() / "none.svg").string(), "--data", data.string()});
    EXPECT_EQ(both.status, 2);
    EXPECT_NE(both.err.find("--csv and the shot flags exclude each other"), std::string::npos);
}

}  // namespace

// A metric shot is drawn in metres from the model's path: the labels say m,
// the legend gives the model's metric carry and total, and a metric row
// among imperial ones is drawn in the first row's yards.
TEST_F(Program, PlotDrawsInTheUnitsOfTheShot)
{
    const auto svg = dir.path() / "metric.svg";
    const Outcome r = run({"plot", "--ball-speed", "74.7", "--launch", "10.9", "--back-spin",
                           "2686", "--units", "metric", "-o", svg.string(), "--data",
                           data.string()});
    ASSERT_EQ(r.status, 0) << r.err;
    arcwell::ShotInput in = launched(74.7, 10.9, 2686.0);
    in.units = arcwell::Units::metric;
    const arcwell::Result want = expected(in);
    const std::string text = slurp(svg);
    for (const char* label : {"downrange (m)", "height (m)", "offline (m, right +)"}) {
        EXPECT_NE(text.find(label), std::string::npos) << label;
    }
    EXPECT_EQ(text.find("(yd"), std::string::npos);
    EXPECT_NE(text.find("carry " + fixed(want.carry, 1) + ", total " + fixed(want.total, 1) +
                        " m<"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("altitude 0 m"), std::string::npos) << "the conditions in metres too";

    const auto input = dir.write("mixed.csv", "ball-speed,launch,back-spin,units\n"
                                              "167,10.9,2686,imperial\n"
                                              "74.7,10.9,2686,metric\n");
    const auto mixed = dir.path() / "mixed.svg";
    ASSERT_EQ(run({"plot", "--csv", input.string(), "-o", mixed.string(), "--data", data.string()})
                  .status,
              0);
    const std::string both = slurp(mixed);
    EXPECT_NE(both.find("downrange (yd)"), std::string::npos);
    const double yards = arcwell::toImperial(arcwell::Quantity::distance, arcwell::Units::metric,
                                             want.carry);
    EXPECT_NE(both.find("carry " + fixed(yards, 1) + ","), std::string::npos) << both;
}
