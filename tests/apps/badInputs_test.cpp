// The program on inputs that once hung it or made it print a completed shot
// full of inf: each is refused at the edge as a value beyond its limit (exit
// status 2, the message naming the input, its value and the limit), alone or
// as rows of a batch, on the shipped data; data that reads but that
// no shot could use is one exit 2 naming the file. Every case runs under a
// hard time limit (the test's TIMEOUT).
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <sys/wait.h>

#include "testing/dataFiles.h"
#include "testing/programOutput.h"

namespace {

using arcwell::testing::Outcome;
using arcwell::testing::quoted;
using arcwell::testing::slurp;

using arcwell::testing::ScratchDirectory;

Outcome run(const ScratchDirectory& dir, const std::vector<std::string>& args)
{
    std::string command = quoted(ARCWELL_PROGRAM);
    for (const std::string& arg : args) {
        command += " " + quoted(arg);
    }
    const auto out = dir.path() / "stdout";
    const auto err = dir.path() / "stderr";
    command += " >" + quoted(out.string()) + " 2>" + quoted(err.string());
    const int raw = std::system(command.c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, slurp(out), slurp(err)};
}

const std::string shippedData = ARCWELL_DATA_DIR;
struct BadShot {
    const char* name;
    std::vector<std::string> flags;
    const char* message;
};

const std::vector<BadShot> badShots = {
    {"altitude1e18", {"--altitude", "1e18"}, "altitude 1e+18 ft is above the maximum of 15000 ft"},
    {"altitude1e17", {"--altitude", "1e17"}, "altitude 1e+17 ft is above the maximum of 15000 ft"},
    {"pressure1e33", {"--pressure", "1e33"}, "pressure 1e+33 inHg is above the maximum of 100 inHg"},
    {"pressure1e308", {"--pressure", "1e308"},
     "pressure 1e+308 inHg is above the maximum of 100 inHg"},
    // below the vapour pressure the air's density formula once failed in the
    // power function
    {"pressure0.01", {"--pressure", "0.01"}, "pressure 0.01 inHg is below the minimum of 10 inHg"},
    {"wind5e6", {"--wind-speed", "5e6"}, "wind speed 5000000 mph is above the maximum of 200 mph"},
    {"wind1e8", {"--wind-speed", "1e8"}, "wind speed 100000000 mph is above the maximum of 200 mph"},
    {"speedMinus1e6", {"--ball-speed", "-1e6"}, "ball speed -1000000 mph is not above 0 mph"},
    {"sideSpin1e308", {"--side-spin", "1e308"},
     "side spin 1e+308 rpm is above the maximum of 100000 rpm"},
};

TEST(ProgramOnBadInputs, EachShotIsRefusedWithStatus2NamingTheLimit)
{
    for (const BadShot& bad : badShots) {
        SCOPED_TRACE(bad.name);
        ScratchDirectory dir;
        std::vector<std::string> args = {"shot", "--data", shippedData, "--launch", "10.9",
                                         "--back-spin", "2686"};
        if (bad.flags.front() != "--ball-speed") {
            args.insert(args.end(), {"--ball-speed", "167"});
        }
        args.insert(args.end(), bad.flags.begin(), bad.flags.end());
        const Outcome o = run(dir, args);
        EXPECT_EQ(o.status, 2);
        EXPECT_EQ(o.err, std::string("arcwell: ") + bad.message + "\n");
        EXPECT_EQ(o.out.find("inf"), std::string::npos) << o.out;
    }
}

TEST(ProgramOnBadInputs, ABatchOfThemEndsWithEveryRowRefused)
{
    ScratchDirectory dir;
    std::string csv = "ball-speed,launch,back-spin,side-spin,altitude,pressure,wind-speed\n";
    csv += "167,10.9,2686,0,1e18,29.92,0\n";
    csv += "167,10.9,2686,0,0,1e33,0\n";
    csv += "167,10.9,2686,0,0,29.92,5e6\n";
    csv += "-1e6,10.9,2686,0,0,29.92,0\n";
    csv += "167,10.9,2686,1e308,0,29.92,0\n";
    csv += "167,10.9,2686,0,0,29.92,0\n";  // one good row
    dir.write("in.csv", arcwell::testing::Bytes(csv.begin(), csv.end()));
    const Outcome o = run(dir, {"batch", "--data", shippedData, "--jobs", "2",
                                (dir.path() / "in.csv").string()});
    EXPECT_EQ(o.status, 2);
    // The header and one line per row, only the last without an error.
    std::vector<std::string> lines;
    for (std::size_t start = 0; start < o.out.size();) {
        const std::size_t end = o.out.find('\n', start);
        lines.push_back(o.out.substr(start, end - start));
        start = end == std::string::npos ? o.out.size() : end + 1;
    }
    ASSERT_EQ(lines.size(), 7u) << o.out;
    // a refused row's error cell: "line N: <input> <value> is ... <limit>"
    for (std::size_t k = 1; k < 6; ++k) {
        EXPECT_NE(lines[k].find("line " + std::to_string(k + 1) + ": "), std::string::npos)
            << lines[k];
        EXPECT_NE(lines[k].find(" above "), std::string::npos) << lines[k];
    }
    EXPECT_EQ(lines[6].find("line 7: "), std::string::npos) << lines[6];
    EXPECT_EQ(o.out.find("inf"), std::string::npos);
}

// An input file each front end that reads such a file refuses with status 2
// and a message naming what is wrong, instead of crashing or running a shot
// it does not say.
struct BadFile {
    const char* name;
    const char* file;  // written to the scratch directory under this name
    std::string text;
    const char* message;  // in the error stream of every front end
};

std::string deeplyNested(const char* key, std::size_t depth)
{
    return "{\"ball_speed\":167,\"launch\":10.9,\"back_spin\":2686,\"" + std::string(key) +
           "\":" + std::string(depth, '[') + std::string(depth, ']') + "}\n";
}

const std::vector<BadFile> badFiles = {
    // the JSON library's writer and copies recurse once a level
    {"deepCarriedValue", "deep.jsonl", deeplyNested("x", 100000), "nested deeper than 32 levels"},
    {"deepInput", "deep.json", deeplyNested("launch", 100000), "nested deeper than 32 levels"},
    {"deepOpenConnect", "deep.json",
     "{\"BallData\":{\"Speed\":120,\"VLA\":20,\"TotalSpin\":4000,\"SpinAxis\":" +
         std::string(30000, '[') + std::string(30000, ']') + "}}",
     "nested deeper than 32 levels"},
    // quoted back short
    {"longString", "long.json",
     "{\"launch\":10.9,\"back_spin\":2686,\"ball_speed\":\"" + std::string(100000, 'x') + "\"}",
     "xxxxxxxxxx..."},
};

TEST(ProgramOnBadFiles, EveryFrontEndRefusesThemWithStatus2)
{
    for (const BadFile& bad : badFiles) {
        ScratchDirectory dir;
        const std::string file = dir.write(bad.file, arcwell::testing::Bytes(bad.text.begin(),
                                                                             bad.text.end()))
                                     .string();
        const std::string page = (dir.path() / "page.html").string();
        const std::vector<std::vector<std::string>> frontEnds = {
            {"shot", "--data", shippedData, "--input", file},
            {"batch", "--data", shippedData, file},
            {"view", "--data", shippedData, file, "-o", page},
        };
        for (const auto& args : frontEnds) {
            SCOPED_TRACE(std::string(bad.name) + " " + args.front());
            const Outcome o = run(dir, args);
            // a row of a batch is refused in its error column
            const std::string& said = args.front() == "batch" && o.status == 2 && o.err.find(
                                          bad.message) == std::string::npos ? o.out : o.err;
            EXPECT_EQ(o.status, 2) << o.err;
            EXPECT_NE(said.find(bad.message), std::string::npos) << o.err.substr(0, 400);
            EXPECT_LT(o.err.size(), 1000u);
        }
    }
}

TEST(ProgramOnBadData, AGroundFileCutByAByteIsOneExit2NamingIt)
{
    ScratchDirectory dir;
    const std::string data = (dir.path() / "data").string();
    std::filesystem::create_directory(data);
    std::filesystem::copy_file(shippedData + "/aero.bin", data + "/aero.bin");
    std::string ground = slurp(shippedData + "/grnd.bin");
    ground.pop_back();
    dir.write("data/grnd.bin", arcwell::testing::Bytes(ground.begin(), ground.end()));
    const Outcome o = run(dir, {"shot", "--data", data, "--ball-speed", "167", "--launch",
                                "10.9", "--back-spin", "2686"});
    EXPECT_EQ(o.status, 2);
    EXPECT_NE(o.err.find(data + "/grnd.bin: "), std::string::npos) << o.err;
}

}  // namespace
