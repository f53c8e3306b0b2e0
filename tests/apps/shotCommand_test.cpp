// `arcwell shot`: the summary, the JSON and path files it writes, and the
// statuses and messages of bad input.
#include "programFixture.h"

namespace {

using namespace arcwell::testing;

TEST_F(Program, ShotSummaryReadsTheModelsValuesRounded)
{
    const Outcome r = shot({"--ball-speed", "120", "--launch", "16.3", "--direction", "-2",
                            "--back-spin", "7097", "--side-spin", "600"});
    ASSERT_EQ(r.status, 0) << r.err;
    arcwell::ShotInput in = launched(120.0, 16.3, 7097.0, 600.0);
    in.direction = -2.0;
    const arcwell::Result s = expected(in);
    // lands left of the line and rolls out to the right of it: both signs' words
    ASSERT_LT(s.carryOffline, -0.05);
    ASSERT_GT(s.totalOffline, 0.05);
    const std::string lines[] = {
        "Carry          " + fixed(s.carry, 1) + " yd",
        "Total          " + fixed(s.total, 1) + " yd",
        "Carry offline  " + fixed(s.carryOffline, 1) + " yd (left)",
        "Total offline  +" + fixed(s.totalOffline, 1) + " yd (right)",
        "Apex height    " + fixed(s.apexHeight, 1) + " yd",
        "Apex distance  " + fixed(s.apexDistance, 1) + " yd",
        "Landing angle  " + fixed(s.landingAngle, 1) + " deg",
        "Landing speed  " + fixed(s.landingSpeed, 1) + " mph",
        "Hang time      " + fixed(s.hangTime, 2) + " s",
        "Hops           " + std::to_string(s.hops),
        "Roll           " + fixed(s.roll, 1) + " yd",
        "Spin           7097 rpm back, 600 rpm side",
        "Pressure       29.92 inHg (station pressure of the standard atmosphere at the altitude)",
        "Surface        firm-fairway (5)",
        "Data           " + data.string(),
    };
    for (const std::string& line : lines) {
        EXPECT_NE(r.out.find(line + "\n"), std::string::npos) << line << "\nin:\n" << r.out;
    }

    // the altitude alone thins the air; the output says where the pressure came from
    const Outcome high = shot({"--ball-speed", "120", "--launch", "16.3", "--back-spin", "7097",
                               "--altitude", "5280", "--surface", "club-green"});
    ASSERT_EQ(high.status, 0) << high.err;
    EXPECT_NE(high.out.find("Pressure       24.64 inHg (station pressure of the standard "
                            "atmosphere at the altitude)\n"),
              std::string::npos)
        << high.out;
    EXPECT_NE(high.out.find("Surface        club-green (3)\n"), std::string::npos) << high.out;
    const Outcome given = shot({"--ball-speed", "50", "--launch", "16.3", "--back-spin", "7097",
                                "--sea-level-pressure", "1013.25", "--units", "metric"});
    ASSERT_EQ(given.status, 0) << given.err;
    EXPECT_NE(given.out.find(" hPa (station pressure, from the sea-level pressure given)\n"),
              std::string::npos)
        << given.out;
    EXPECT_NE(given.out.find("Launch         50.0 m/s"), std::string::npos) << given.out;
}

// Every flag reaches the model: the JSON's numbers, read back, are the C++
// API's own to the bit, for both spin forms, both units, the three pressure
// forms, wind and a surface by name.
TEST_F(Program, ShotJsonIsTheModelsResultToTheBit)
{
    struct Case {
        const char* name;
        std::vector<std::string> flags;
        arcwell::ShotInput input;
    };
    arcwell::ShotInput axis = launched(132.0, 12.1, 0.0);
    axis.backSpin.reset();
    axis.sideSpin.reset();
    axis.totalSpin = 5400.0;
    axis.spinAxis = -7.5;
    arcwell::ShotInput weather = launched(102.0, 24.2, 9304.0, -900.0);
    weather.direction = 3.0;
    weather.temperature = 90.0;
    weather.pressure = 24.9;
    weather.humidity = 20.0;
    weather.altitude = 5000.0;
    weather.latitude = 10.0;
    weather.windSpeed = 12.5;
    weather.windFrom = 135.0;
    weather.surface = "club-green";
    arcwell::ShotInput metric = launched(50.0, 14.0, 6000.0);
    metric.units = arcwell::Units::metric;
    metric.seaLevelPressure = 1020.0;
    metric.altitude = 1200.0;
    metric.temperature = 25.0;
    const Case cases[] = {
        {"driver",
         {"--ball-speed", "167", "--launch", "10.9", "--back-spin", "2686"},
         launched(167.0, 10.9, 2686.0)},
        {"spin axis form",
         {"--ball-speed", "132", "--launch", "12.1", "--total-spin", "5400", "--spin-axis", "-7.5"},
         axis},
        {"weather, wind and surface",
         {"--ball-speed", "102",  "--launch",     "24.2", "--direction",   "3",
          "--back-spin",  "9304", "--side-spin",  "-900", "--temperature", "90",
          "--pressure",   "24.9", "--humidity",   "20",   "--altitude",    "5000",
          "--latitude",   "10",   "--wind-speed", "12.5", "--wind-from",   "135",
          "--surface",    "club-green"},
         weather},
        {"metric, sea-level pressure",
         {"--units", "metric", "--ball-speed", "50", "--launch", "14", "--back-spin", "6000",
          "--sea-level-pressure", "1020", "--altitude", "1200", "--temperature", "25"},
         metric},
    };
    const auto same = [](const nlohmann::json& got, double value) {
        if (std::isnan(value)) {
            return got.is_null();  // JSON has no NaN
        }
        return static_cast<bool>(BitEq(got.get<double>(), value == 0.0 ? 0.0 : value));  // and no -0
    };
    for (const Case& c : cases) {
        std::vector<std::string> flags = c.flags;
        flags.push_back("--json");
        flags.push_back("--raw");
        const Outcome r = shot(flags);
        ASSERT_EQ(r.status, 0) << c.name << ": " << r.err;
        const auto json = nlohmann::json::parse(r.out);
        const arcwell::Result want = expected(c.input);
        for (const auto& [name, member] : arcwell::summaryFields) {
            EXPECT_TRUE(same(json.at("raw").at(name), want.raw.summary.*member))
                << c.name << ": " << name;
        }
        const auto& result = json.at("result");
        EXPECT_TRUE(same(result.at("carry"), want.carry)) << c.name;
        EXPECT_TRUE(same(result.at("total_offline"), want.totalOffline)) << c.name;
        EXPECT_TRUE(same(result.at("apex_height"), want.apexHeight)) << c.name;
        EXPECT_TRUE(same(result.at("landing_speed"), want.landingSpeed)) << c.name;
        EXPECT_TRUE(same(result.at("hang_time"), want.hangTime)) << c.name;
        EXPECT_EQ(result.at("hops").get<int>(), want.hops) << c.name;
        const auto& inputs = json.at("inputs");
        EXPECT_TRUE(same(inputs.at("back_spin"), want.backSpin)) << c.name;
        EXPECT_TRUE(same(inputs.at("side_spin"), want.sideSpin)) << c.name;
        EXPECT_TRUE(same(inputs.at("pressure"), want.stationPressure)) << c.name;
        EXPECT_EQ(inputs.at("pressure_source"), arcwell::pressureSourceName(want.pressureSource));
        EXPECT_EQ(inputs.at("surface"), want.surfaceName) << c.name;
        EXPECT_EQ(inputs.at("surface_id").get<int>(), want.surfaceId) << c.name;
        const bool isMetric = c.input.units == arcwell::Units::metric;
        EXPECT_EQ(json.at("units").at("system"), isMetric ? "metric" : "imperial");
        EXPECT_EQ(json.at("units").at("result").at("carry"), isMetric ? "m" : "yd");
        EXPECT_EQ(json.at("units").at("raw").at("carryDist"), "yd");
        EXPECT_EQ(json.at("schema_version"), arcwell::resultSchemaVersion);
        EXPECT_EQ(json.at("data"), data.string());
    }
}

TEST_F(Program, PathFilesHoldEverySampleWithUnitsAxesAndPhases)
{
    arcwell::ShotInput in = launched(150.0, 12.0, 4000.0, -500.0);
    in.direction = 1.0;
    const arcwell::Result result = expected(in);
    const arcwell::ResultPath& want = result.path;
    const auto csvFile = dir.path() / "path.csv";
    const auto jsonFile = dir.path() / "path.json";
    for (const auto& file : {csvFile, jsonFile}) {
        const Outcome r =
            shot({"--ball-speed", "150", "--launch", "12", "--direction", "1", "--back-spin",
                  "4000", "--side-spin", "-500", "--path", file.string()});
        ASSERT_EQ(r.status, 0) << r.err;
    }

    std::istringstream csv(slurp(csvFile));
    std::string line;
    std::getline(csv, line);
    EXPECT_EQ(line, "t [s],x downrange [yd],y offline right [yd],z height [yd],speed [mph],"
                    "spin [rpm],phase,hop");
    const std::vector<double> arcwell::ResultPath::*columns[] = {
        &arcwell::ResultPath::t,     &arcwell::ResultPath::x, &arcwell::ResultPath::y,
        &arcwell::ResultPath::z,     &arcwell::ResultPath::speed, &arcwell::ResultPath::spin};
    std::size_t row = 0;
    std::set<std::string> phases;
    for (; std::getline(csv, line); ++row) {
        ASSERT_LT(row, want.size());
        std::istringstream cells(line);
        std::string cell;
        for (const auto column : columns) {
            ASSERT_TRUE(std::getline(cells, cell, ','));
            const double value = (want.*column)[row];
            EXPECT_TRUE(BitEq(std::strtod(cell.c_str(), nullptr), value == 0.0 ? 0.0 : value))
                << cell << " at sample " << row;
        }
        ASSERT_TRUE(std::getline(cells, cell, ','));
        std::string hop;
        ASSERT_TRUE(std::getline(cells, hop, ','));
        EXPECT_EQ(hop, std::to_string(want.hop[row])) << "at sample " << row;
        phases.insert(cell);
    }
    EXPECT_EQ(row, want.size());
    EXPECT_TRUE(phases.count("flight") && phases.count("hop") && phases.count("roll"));

    const auto json = nlohmann::json::parse(slurp(jsonFile));
    EXPECT_EQ(json.at("units").at("speed"), "mph");
    EXPECT_EQ(json.at("units").at("y"), "yd");
    EXPECT_EQ(json.at("schema_version"), arcwell::resultSchemaVersion);
    EXPECT_EQ(json.at("axes"), "x downrange, y offline (right positive), z up");
    const auto y = json.at("path").at("y").get<std::vector<double>>();
    ASSERT_EQ(y.size(), want.size());
    EXPECT_EQ(y.back(), result.totalOffline) << "right positive, as every offline value";
    EXPECT_LT(y.back(), -1.0) << "a draw that starts 1 deg right ends left";
    EXPECT_EQ(json.at("path").at("phase").size(), want.size());
}

TEST_F(Program, BadInputIsStatusTwoWithAClearMessage)
{
    struct Case {
        const char* name;
        std::vector<std::string> args;  // after `shot`, --data added unless given
        const char* message;
    };
    const std::string missingData = (dir.path() / "nowhere").string();
    const Case cases[] = {
        {"unknown flag",
         {"--ball-speed", "150", "--launch", "10", "--back-spin", "3000", "--spinn", "1"},
         "--spinn"},
        {"not a number",
         {"--ball-speed", "fast", "--launch", "10", "--back-spin", "3000"},
         "--ball-speed: 'fast' is not a number"},
        {"hexadecimal",
         {"--ball-speed", "0x10", "--launch", "10", "--back-spin", "3000"},
         "--ball-speed: '0x10' is not a number"},
        {"empty value",
         {"--ball-speed", "150", "--launch", "", "--back-spin", "3000"},
         "--launch: an empty value; give a number"},
        {"empty temperature",
         {"--ball-speed", "150", "--launch", "10", "--back-spin", "3000", "--temperature", ""},
         "--temperature: an empty value"},
        {"missing launch",
         {"--ball-speed", "150", "--back-spin", "3000"},
         "missing --launch (deg)"},
        {"missing spin", {"--ball-speed", "150", "--launch", "10"}, "no spin given"},
        {"both spin forms",
         {"--ball-speed", "150", "--launch", "10", "--side-spin", "300", "--spin-axis", "4"},
         "give back spin (and side spin) or total spin and spin axis, not both"},
        {"total spin alone",
         {"--ball-speed", "150", "--launch", "10", "--total-spin", "3000"},
         "total spin needs spin axis"},
        {"two pressures",
         {"--ball-speed", "150", "--launch", "10", "--back-spin", "3000", "--pressure", "29",
          "--sea-level-pressure", "30"},
         "give the station pressure or the sea-level pressure, not both"},
        {"unknown surface",
         {"--ball-speed", "150", "--launch", "10", "--back-spin", "3000", "--surface", "4"},
         "surface \"4\": the ground table has no such surface; it lists firm-fairway (5), "
         "club-green (3)"},
        {"fractional surface",
         {"--ball-speed", "150", "--launch", "10", "--back-spin", "3000", "--surface", "5.5"},
         "no such surface"},
        {"units",
         {"--ball-speed", "150", "--launch", "10", "--back-spin", "3000", "--units", "furlongs"},
         "--units: 'furlongs' is not imperial or metric"},
        {"path format",
         {"--ball-speed", "150", "--launch", "10", "--back-spin", "3000", "--path", "p.txt"},
         "--path p.txt: the file must end in .csv or .json"},
    };
    for (const Case& c : cases) {
        const Outcome r = shot(c.args);
        EXPECT_EQ(r.status, 2) << c.name;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.name << ": " << r.err;
        EXPECT_EQ(r.out, "") << c.name;
    }

    const Outcome noData = run({"shot", "--ball-speed", "150", "--launch", "10", "--back-spin",
                                "3000", "--data", missingData});
    EXPECT_EQ(noData.status, 2);
    EXPECT_NE(noData.err.find("data directory " + missingData + " does not exist"),
              std::string::npos)
        << noData.err;
    std::filesystem::create_directory(missingData);
    dir.write("nowhere/aero.bin", "");
    const Outcome noGround = run({"shot", "--ball-speed", "150", "--launch", "10", "--back-spin",
                                  "3000", "--data", missingData});
    EXPECT_EQ(noGround.status, 2);
    EXPECT_NE(noGround.err.find("no grnd.bin in the data directory " + missingData),
              std::string::npos)
        << noGround.err;

    const Outcome noCommand = run({});
    EXPECT_EQ(noCommand.status, 2);
    const Outcome missingFile =
        run({"batch", (dir.path() / "absent.csv").string(), "--data", data.string()});
    EXPECT_EQ(missingFile.status, 2);
    EXPECT_NE(missingFile.err.find("cannot open " + (dir.path() / "absent.csv").string()),
              std::string::npos)
        << missingFile.err;
    const Outcome help = run({"shot", "--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("--ball-speed mph|m/s"), std::string::npos) << help.out;
    EXPECT_NE(help.out.find("--sea-level-pressure inHg|hPa"), std::string::npos) << help.out;
}

// A value beyond a limit is bad input: exit 2 and the model's message naming
// the input, its value and the limit; the limit itself is taken.
TEST_F(Program, LimitsAreStatusTwoWithTheirMessage)
{
    const struct {
        const char* flag;
        const char* value;
        const char* message;  // nullptr: taken
    } cases[] = {
        {"--ball-speed", "199.99", nullptr},
        {"--ball-speed", "200", "ball speed 200 mph is not below 200 mph"},
        {"--ball-speed", "-5", "ball speed -5 mph is not above 0 mph"},
        {"--ball-speed", "nan", "ball speed nan mph is not a finite number"},
        {"--launch", "100", "launch angle 100 deg is above the maximum of 90 deg"},
        {"--back-spin", "11001", "back spin 11001 rpm is above the maximum of 11000 rpm"},
        {"--altitude", "1e18", "altitude 1e+18 ft is above the maximum of 15000 ft"},
        {"--wind-speed", "5e6", "wind speed 5000000 mph is above the maximum of 200 mph"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args{"--ball-speed", "150", "--launch", "10", "--back-spin",
                                      "3000"};
        for (std::size_t k = 0; k < args.size(); k += 2) {
            if (args[k] == c.flag) {
                args[k + 1] = c.value;
            }
        }
        if (std::find(args.begin(), args.end(), c.flag) == args.end()) {
            args.push_back(c.flag);
            args.push_back(c.value);
        }
        const Outcome r = shot(args);
        if (c.message == nullptr) {
            EXPECT_EQ(r.status, 0) << c.flag << " " << c.value << ": " << r.err;
            continue;
        }
        EXPECT_EQ(r.status, 2) << c.flag << " " << c.value;
        EXPECT_EQ(r.err, std::string("arcwell: ") + c.message + "\n") << c.flag;
        EXPECT_EQ(r.out, "") << c.flag;
    }
}

TEST_F(Program, AFailedWriteIsNotSuccess)
{
    const Outcome r =
        shot({"--ball-speed", "150", "--launch", "10", "--back-spin", "3000"}, unwritableStdout);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("cannot write the output: Bad file descriptor"), std::string::npos)
        << r.err;
    const Outcome listed = run({"surfaces", "--data", data.string()}, unwritableStdout);
    EXPECT_EQ(listed.status, 1);
}

// "-" is standard output wherever a file is written, never a file named "-".
TEST_F(Program, DashWritesStandardOutput)
{
    const std::vector<std::string> launch = {"--ball-speed", "150", "--launch", "12",
                                             "--back-spin", "3000", "--data", data.string()};
    struct Case {
        std::vector<std::string> args;
        const char* starts;
    };
    const Case cases[] = {
        {{"plot", "-o", "-"}, "<?xml"},
        {{"shot", "--path", "-"}, "t [s],x downrange [yd]"},
        {{"shot", "--path", "-", "--json"}, "{"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = c.args;
        args.insert(args.end(), launch.begin(), launch.end());
        const Outcome r = run(args);
        EXPECT_EQ(r.status, 0) << c.args[0] << ": " << r.err;
        EXPECT_EQ(r.out.rfind(c.starts, 0), 0u) << c.args[0] << ": " << r.out.substr(0, 80);
    }
}

}  // namespace
