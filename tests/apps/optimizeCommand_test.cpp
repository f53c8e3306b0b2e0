// `arcwell optimize`: the launch optimiser on the command line, against the
// C++ API's and against `arcwell shot` for the optimum's launch.
#include "arcwell/optimize.hpp"
#include "programFixture.h"

namespace {

using namespace arcwell::testing;

// `arcwell optimize`: its JSON is the C++ API's optimum, whose shot is the one
// `arcwell shot` gives for the same launch; what no shot can meet is status 1,
// a range that is not one status 2.
TEST_F(Program, OptimizeIsTheApisOptimumAndItsShot)
{
    const std::vector<std::string> flags{"optimize", "--ball-speed", "140", "--launch-range",
                                         "8", "20", "--spin-range", "2000,5000",
                                         "--landing-angle", "30", "60", "--json", "--data",
                                         data.string()};
    const Outcome got = run(flags);
    ASSERT_EQ(got.status, 0) << got.err;
    const nlohmann::json json = nlohmann::json::parse(got.out);

    arcwell::OptimizeRequest request;
    request.shot.ballSpeed = 140.0;
    request.launch = {8.0, 20.0};
    request.spin = {2000.0, 5000.0};
    request.landingAngle = arcwell::Interval{30.0, 60.0};
    const arcwell::Optimum want = arcwell::optimize(request, arcwell::Tables(data));
    EXPECT_TRUE(BitEq(json.at("optimum").at("launch").get<double>(), want.launch));
    EXPECT_TRUE(BitEq(json.at("optimum").at("spin").get<double>(), want.spin));
    EXPECT_TRUE(BitEq(json.at("optimum").at("value").get<double>(), want.value));
    EXPECT_TRUE(BitEq(json.at("result").at("carry").get<double>(), want.result.carry));
    EXPECT_EQ(json.at("objective"), "carry");
    EXPECT_EQ(json.at("precision"), "fast");
    EXPECT_EQ(json.at("ranges").at("landing_angle"), nlohmann::json::array({30.0, 60.0}));
    EXPECT_TRUE(json.at("ranges").at("apex_height").is_null());
    EXPECT_EQ(json.at("optimum").at("on_bound").get<bool>(), want.onBound());
    EXPECT_EQ(json.at("optimum").at("bounds").size(), want.bounds.size());
    EXPECT_NEAR(json.at("neighbourhood").at("launch_up").get<double>(),
                want.neighbourhood.launchUp, 1e-12);

    char launch[32], spin[32];
    std::snprintf(launch, sizeof launch, "%.17g", want.launch);
    std::snprintf(spin, sizeof spin, "%.17g", want.spin);
    const Outcome same = shot({"--ball-speed", "140", "--launch", launch, "--back-spin", spin,
                               "--precision", "fast", "--json"});
    ASSERT_EQ(same.status, 0) << same.err;
    EXPECT_EQ(nlohmann::json::parse(same.out).at("result"), json.at("result"));

    const Outcome text = run({"optimize", "--ball-speed", "140", "--launch-range", "8", "20",
                              "--data", data.string()});
    ASSERT_EQ(text.status, 0) << text.err;
    EXPECT_NE(text.out.find("Launch         " + fixed(want.launch, 1) + " deg"), std::string::npos)
        << text.out;

    const Outcome missed = run({"optimize", "--ball-speed", "100", "--launch-range", "4", "6",
                                "--landing-angle", "80", "90", "--data", data.string()});
    EXPECT_EQ(missed.status, 1) << missed.err;
    EXPECT_NE(missed.out.find("No shot tried met every window"), std::string::npos) << missed.out;

    for (const std::vector<std::string>& bad :
         {std::vector<std::string>{"--launch-range", "20", "10"},
          std::vector<std::string>{"--objective", "roll"},
          std::vector<std::string>{"--spin-range", "1000"}}) {
        std::vector<std::string> args{"optimize", "--ball-speed", "140", "--data", data.string()};
        args.insert(args.end(), bad.begin(), bad.end());
        const Outcome refused = run(args);
        EXPECT_EQ(refused.status, 2) << bad[0];
        EXPECT_FALSE(refused.err.empty()) << bad[0];
    }
}

}  // namespace
