// Inputs that once made a shot run without end or come back as a completed
// shot holding inf or NaN, through both entry points on the shipped data. Each
// case runs under a hard time limit (the test's TIMEOUT), so a hang fails it.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <ostream>
#include <string>

#include <sys/stat.h>

#include "Arcwell.h"
#include "arcwell/arcwell.hpp"
#include "testing/syntheticTables.h"

namespace {

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

struct Input {
    const char* name;
    arcwell::Launch launch;
    arcwell::Conditions conditions;
};

// GoogleTest finds this overload by argument-dependent lookup and names a failing row with it;
// otherwise it would dump the bytes of the struct.
void PrintTo(const Input& row, std::ostream* os) { *os << row.name; }

// Changes one field of otherwise default conditions, picked by pointer to member, so a refusal can
// only come from that field.
arcwell::Conditions with(double arcwell::Conditions::*field, double value)
{
    arcwell::Conditions c;
    c.*field = value;
    return c;
}

// Ball speed, launch angle, direction, back spin, side spin. Back spin is fourth here but second
// in the call to Arcwell.
constexpr arcwell::Launch drive{167.0, 10.9, 0.0, 2686.0, 0.0};

// Beyond the bounds: refused by both entry points with the out-of-range return.
const Input refused[] = {
    {"altitude1e18", drive, with(&arcwell::Conditions::altitude, 1e18)},
    {"altitude1e17", drive, with(&arcwell::Conditions::altitude, 1e17)},
    {"altitudeMinus1e17", drive, with(&arcwell::Conditions::altitude, -1e17)},
    {"pressure1e33", drive, with(&arcwell::Conditions::pressure, 1e33)},
    {"pressure1e308", drive, with(&arcwell::Conditions::pressure, 1e308)},
    {"speedMinus1e6", {-1e6, 10.9, 0.0, 2686.0, 0.0}, {}},
    {"speedMinus200", {-200.0, 10.9, 0.0, 2686.0, 0.0}, {}},
    {"sideSpin1e308", {167.0, 10.9, 0.0, 2686.0, 1e308}, {}},
    {"sideSpinMinus1e6", {167.0, 10.9, 0.0, 2686.0, -1e6}, {}},
};

// The C++ API's wind, which the C entry point does not take.
const Input refusedWind[] = {
    {"wind5e6", drive, with(&arcwell::Conditions::windSpeed, 5e6)},
    {"wind1e8", drive, with(&arcwell::Conditions::windSpeed, 1e8)},
    {"windMinus1e8", drive, with(&arcwell::Conditions::windSpeed, -1e8)},
    {"windNaN", drive, with(&arcwell::Conditions::windSpeed, nan)},
    {"windFromInf", drive,
     [] {
         // Two fields have to change, which with() cannot do: the infinite direction is paired
         // with a wind that is not zero.
         arcwell::Conditions c;
         c.windSpeed = 10.0;
         c.windFrom = inf;
         return c;
     }()},
};

const std::filesystem::path data = ARCWELL_DATA_DIR;

// GoogleTest builds a new fixture object for each row, so path_ is initialised and destroyed once
// per case and no case sees the path of another.
class CEntry : public ::testing::TestWithParam<Input> {
protected:
    void SetUp() override { emxInit_b_emxArray_struct1_T_1x1(&path_); }
    void TearDown() override { emxDestroy_b_emxArray_struct1_T_1x1(path_); }

    struct0_T call(const Input& in)
    {
        // Lasts until call() returns, so the checks that follow run in the previous working
        // directory again.
        const arcwell::testing::InDirectory here(data);
        const arcwell::Launch& l = in.launch;
        const arcwell::Conditions& c = in.conditions;
        struct0_T summary;
        // Fills the summary with a nonzero pattern first: a double of 0xA5 bytes is a tiny
        // negative number, so the zeros the test expects must have been written by Arcwell.
        std::memset(&summary, 0xA5, sizeof summary);
        // All the scalar inputs are doubles, so a swapped pair would still compile: keep back spin
        // ahead of launch angle. Conditions also holds a wind, which is not passed on, and that is
        // why refusedWind is not run through this fixture.
        Arcwell(l.ballSpeed, l.backSpin, l.launchAngle, l.direction, l.sideSpin, 0.0,
                c.temperature, c.pressure, c.humidity, c.altitude, c.latitude, 0.0, &summary,
                path_.data, path_.size);
        return summary;
    }

    b_emxArray_struct1_T_1x1 path_;
};

TEST_P(CEntry, TakesTheOutOfRangeReturn)
{
    ::testing::internal::CaptureStdout();
    // Must run between the start of the capture and GetCapturedStdout, which ends it; the messages
    // are compared in full, blank lines included.
    const struct0_T summary = call(GetParam());
    EXPECT_EQ(::testing::internal::GetCapturedStdout(),
              "*** Error: Inputs outside bounds of test data *** \n\n"
              "*** Error: Check input file - row number 1 *** \n\n");
    EXPECT_EQ(summary.k1, 0.0);
    EXPECT_EQ(summary.carryDist, 0.0);
    // A refusal still leaves one path element with nPts 1, not an empty path.
    EXPECT_EQ(path_.size[1], 1);
    EXPECT_EQ(path_.data[0].nPts, 1);
}

// The row name becomes part of the test name, so it must be unique in its table and hold only
// letters, digits or underscores; hence "altitudeMinus1e17" for -1e17.
INSTANTIATE_TEST_SUITE_P(BadInputs, CEntry, ::testing::ValuesIn(refused),
                         [](const auto& info) { return std::string(info.param.name); });

// Loaded on the first call and then shared. A load that throws does so inside the calling test,
// not before main, and the next call tries again.
const arcwell::Tables& tables()
{
    static const arcwell::Tables loaded(data);
    return loaded;
}

class CppApi : public ::testing::TestWithParam<Input> {};

TEST_P(CppApi, ThrowsOutOfRange)
{
    EXPECT_THROW(arcwell::simulate(GetParam().launch, GetParam().conditions, tables()),
                 arcwell::OutOfRange);
    // Built outside EXPECT_THROW, so an exception from the constructor fails the test and cannot
    // pass for the refusal.
    arcwell::Simulator simulator(tables());
    EXPECT_THROW(simulator.simulate(GetParam().launch, GetParam().conditions),
                 arcwell::OutOfRange);
}

INSTANTIATE_TEST_SUITE_P(BadInputs, CppApi, ::testing::ValuesIn(refused),
                         [](const auto& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(BadWind, CppApi, ::testing::ValuesIn(refusedWind),
                         [](const auto& info) { return std::string(info.param.name); });

// At the bounds every shot is simulated, and a completed shot is finite but
// for the ratios the header documents as undefined for some shots.
struct Extreme {
    const char* name;
    arcwell::Launch launch;
    arcwell::Conditions conditions;
    const char* undefined;  // the documented field that is inf or NaN here, or ""
};

// These fields are excused from the finite check in every case, not only in the case that names
// one.
bool documentedUndefined(const std::string& field)
{
    return field == "apexAng" || field == "apexAngRatio" || field == "apexRatio085" ||
           field == "elevFromLandY" || field == "elevFromLandX";
}

TEST(AtTheBoundsCases, CompleteWithFiniteValuesOrDocumentedRatios)
{
    // Several rows are partners of refused ones: -200 is refused and -199.99 completes, which pins
    // that bound as exclusive.
    const Extreme cases[] = {
        {"altitude1e5", drive, with(&arcwell::Conditions::altitude, 1e5), ""},
        {"altitudeMinus1e5", drive, with(&arcwell::Conditions::altitude, -1e5), ""},
        {"pressure100", drive, with(&arcwell::Conditions::pressure, 100.0), ""},
        {"speedJustAboveMinus200", {-199.99, 10.9, 0.0, 2686.0, 0.0}, {}, ""},
        {"sideSpin1e5", {167.0, 10.9, 0.0, 2686.0, 1e5}, {}, ""},
        {"wind200", drive, with(&arcwell::Conditions::windSpeed, 200.0), ""},
        // apexAng / 0
        {"launchAngle0", {167.0, 0.0, 0.0, 2686.0, 0.0}, {}, "apexAngRatio"},
        // down before 0.85 s: apexHt / 0
        {"shortChip", {20.0, 5.0, 0.0, 2000.0, 0.0}, {}, "apexRatio085"},
    };
    for (const Extreme& e : cases) {
        SCOPED_TRACE(e.name);
        const arcwell::Shot shot = arcwell::simulate(e.launch, e.conditions, tables());
        EXPECT_EQ(shot.summary.k1, 1.0);
        for (const auto& [name, field] : arcwell::summaryFields) {
            const double value = shot.summary.*field;
            // This test comes before the excuse below: in "launchAngle0" apexAngRatio must be
            // infinite, while in the other cases it may hold anything.
            if (name == std::string(e.undefined)) {
                EXPECT_TRUE(std::isinf(value)) << name;
            } else if (!documentedUndefined(name)) {
                EXPECT_TRUE(std::isfinite(value)) << name << " = " << value;
            }
        }
        for (const auto& [name, array] : arcwell::pathFields) {
            // ASSERT leaves the whole test at the first bad value, so a path full of NaN gives one
            // failure, not one per point; later cases are then not run.
            for (const double value : shot.path.*array) {
                ASSERT_TRUE(std::isfinite(value)) << name;
            }
        }
    }
}

// In range but outside what the equations take: a report, never a result.
TEST(CEntryReports, AnAbsoluteTemperatureBelowZeroAbortsWithItsReport)
{
    // Runs the test binary afresh for the child process instead of only forking. GoogleTest
    // restores the flag after the test.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The block runs in the child, so its change of directory does not reach this process. The
    // pattern is matched against the child's standard error.
    EXPECT_DEATH(
        {
            const arcwell::testing::InDirectory here(data);
            b_emxArray_struct1_T_1x1 path;
            emxInit_b_emxArray_struct1_T_1x1(&path);
            struct0_T summary;
            Arcwell(167.0, 2686.0, 10.9, 0.0, 0.0, 0.0, -1e300, 29.92, 50.0, 0.0, 40.0, 0.0,
                    &summary, path.data, path.size);
        },
        "^Detected a run-time error .*\nError in error \\(line 24\\)\n$");
}

// Data that reads but that no shot could use fails once, at load, naming the
// file.
TEST(BadDataAtLoad, FailsWhenLoadedNamingTheFile)
{
    using namespace arcwell::testing;
    std::vector<GroundFileRow> rows;
    // Fills all eight rows, so groundFile pads none with zeros.
    for (std::int32_t id = 1; id <= 8; ++id) {
        rows.push_back(groundFileRow(id, firmFairway()));
    }
    // Cut by a byte, the last surface's row lacks its last value.
    const Bytes ground = groundFile(8, rows);
    const Bytes aero = aeroFileOf(syntheticAeroTable());

    auto unsorted = syntheticAeroTable();
    // Rows 2 and 3 held 4e4 and 5e4, so the Reynolds numbers now run 2e4, 3e4, 5e4, 4e4, 6e4. The
    // loop copies the swap to every column: each row stays constant and only the order is wrong.
    std::swap(unsorted.re(2, 0), unsorted.re(3, 0));
    for (int j = 0; j < unsorted.re.cols; ++j) {
        unsorted.re(2, j) = unsorted.re(2, 0);
        unsorted.re(3, j) = unsorted.re(3, 0);
    }
    auto single = syntheticAeroTable();
    for (arcwell::tables::Grid* grid :
         {&single.srpStar, &single.re, &single.cl, &single.cd, &single.cm}) {
        // Keeps the first cell of each grid. aeroFileOf takes the extents from srpStar, so the
        // file says 1 by 1 and holds one matching cell per table.
        arcwell::tables::Grid one{1, 1, {(*grid)(0, 0)}};
        *grid = one;
    }

    std::vector<GroundFileRow> withNan = rows;
    // Size and layout stay right here and in infiniteLift, so only a check of the values can
    // refuse them.
    withNan[3].mu = std::numeric_limits<double>::quiet_NaN();
    auto infiniteLift = syntheticAeroTable();
    infiniteLift.cl(1, 1) = std::numeric_limits<double>::infinity();

    struct Case {
        const char* name;
        Bytes groundBytes;
        Bytes aeroBytes;
        const char* named;
    };
    // Each case spoils one file and leaves the other good. The full ground file has 4 + 32 + 7 *
    // 64 = 484 bytes: cut to 483 it ends inside the last xisofac, cut to 4 it keeps only the
    // header.
    const Case cases[] = {
        {"groundCutByAByte", truncated(ground, ground.size() - 1), aero, "grnd.bin"},
        {"groundEmpty", Bytes{}, aero, "grnd.bin"},
        {"groundOf4Bytes", truncated(ground, 4), aero, "grnd.bin"},
        {"groundWithNaN", groundFile(8, withNan), aero, "grnd.bin"},
        {"aeroWithInf", ground, aeroFileOf(infiniteLift), "aero.bin"},
        {"unsortedAeroGrid", ground, aeroFileOf(unsorted), "aero.bin"},
        {"aeroGrid1x1", ground, aeroFileOf(single), "aero.bin"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDirectory dir;
        dir.write("grnd.bin", c.groundBytes);
        dir.write("aero.bin", c.aeroBytes);
        try {
            const arcwell::Tables tables(dir.path());
            ADD_FAILURE() << "loaded";
        } catch (const arcwell::Error& error) {
            const std::string named = (dir.path() / c.named).string() + ": ";
            // A search from the back limited to position 0 can match only at the start, so the
            // message has to begin with the full path and a colon.
            EXPECT_EQ(std::string(error.what()).rfind(named, 0), 0u) << error.what();
        }
    }
    // a FIFO is refused without being opened, which would wait for a writer
    ScratchDirectory fifo;
    fifo.write("grnd.bin", ground);
    // Fatal on failure, since without the FIFO the load would only meet a missing file.
    ASSERT_EQ(::mkfifo((fifo.path() / "aero.bin").c_str(), 0600), 0);
    try {
        const arcwell::Tables tables(fifo.path());
        ADD_FAILURE() << "loaded";
    } catch (const arcwell::Error& error) {
        EXPECT_NE(std::string(error.what()).find((fifo.path() / "aero.bin").string() +
                                                 ": not a regular file (a FIFO)"),
                  std::string::npos)
            << error.what();
    }

    // The control: the unspoiled bytes load, so the refusals above come from what each case
    // changed.
    ScratchDirectory good;
    good.write("grnd.bin", ground);
    good.write("aero.bin", aero);
    EXPECT_NO_THROW(arcwell::Tables{good.path()});
}

}  // namespace
