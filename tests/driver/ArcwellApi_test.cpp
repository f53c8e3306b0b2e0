// The entry point as a host sees it: the shared library only, data files in
// the working directory, reports on the standard streams.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#include "Arcwell.h"
#include "testing/syntheticTables.h"

namespace {

using arcwell::testing::Bytes;

// The anchored, escaped regex of a literal text, for the death tests.
std::string exactly(const std::string& text)
{
    std::string pattern = "^";
    for (const char c : text) {
        if (std::strchr("\\^$.|?*+()[]{}", c) != nullptr) {
            pattern += '\\';
        }
        pattern += c;
    }
    return pattern + "$";
}

struct Call {
    double mph, launchDeg, backSpinRpm;
    double sideDeg = 0.0, sideSpinRpm = 0.0;
};

constexpr Call tourDrive{167.0, 10.9, 2686.0};
constexpr Call outOfRange{250.0, 10.9, 2686.0};
constexpr Call chip{25.0, 30.0, 4000.0};

// Everything a call leaves in the host's records, as bytes.
struct Outputs {
    Bytes summary;
    std::vector<Bytes> arrays;  // extents, then the elements
    int32_T nPts = 0;
    double aeroAngle = 0.0;
    bool operator==(const Outputs&) const = default;
};

Outputs outputsOf(const struct0_T& summary, const b_emxArray_struct1_T_1x1& path)
{
    Outputs out;
    out.summary.assign(reinterpret_cast<const char*>(&summary), sizeof summary);
    const struct1_T& r = path.data[0];
    out.nPts = r.nPts;
    out.aeroAngle = r.aeroAngle;
    for (emxArray_real_T* a :
         {r.t,   r.x,    r.y,    r.z,    r.xd,  r.yd,     r.zd,  r.xdd, r.ydd, r.zdd,
          r.tx,  r.ty,   r.tz,   r.txd,  r.tyd, r.tzd,    r.txdd, r.tydd, r.tzdd, r.spd,
          r.spdRel, r.spn, r.cl, r.cd,   r.cm,  r.srp,    r.re,  r.elev}) {
        Bytes bytes(reinterpret_cast<const char*>(a->size), 2 * sizeof(int32_T));
        bytes.append(reinterpret_cast<const char*>(a->data),
                     static_cast<std::size_t>(a->size[0] * a->size[1]) * sizeof(double));
        out.arrays.push_back(bytes);
    }
    return out;
}

class HostPath {
public:
    HostPath() { emxInit_b_emxArray_struct1_T_1x1(&path_); }
    ~HostPath() { emxDestroy_b_emxArray_struct1_T_1x1(path_); }
    HostPath(const HostPath&) = delete;
    HostPath& operator=(const HostPath&) = delete;

    Outputs call(const Call& c)
    {
        struct0_T summary;
        std::memset(&summary, 0xA5, sizeof summary);  // a call writes every field
        Arcwell(c.mph, c.backSpinRpm, c.launchDeg, c.sideDeg, c.sideSpinRpm, 0.0, 59.0, 29.92,
                50.0, 0.0, 40.0, 0.0, &summary, path_.data, path_.size);
        return outputsOf(summary, path_);
    }

    const struct1_T& record() const { return path_.data[0]; }

private:
    b_emxArray_struct1_T_1x1 path_;
};

class ArcwellCall : public ::testing::Test {
protected:
    arcwell::testing::ScratchDirectory data;
    void SetUp() override
    {
        using arcwell::testing::groundFileRow;
        const auto fairway = arcwell::testing::firmFairway();
        // Row 3 is the first with id 5; row 6 must not be used.
        auto other = fairway;
        other.stimp = 0.5;
        data.write("grnd.bin", arcwell::testing::groundFile(
                                   8, {groundFileRow(1, other), groundFileRow(2, other),
                                       groundFileRow(5, fairway), groundFileRow(4, other),
                                       groundFileRow(7, other), groundFileRow(5, other)}));
        data.write("aero.bin", arcwell::testing::aeroFileOf(arcwell::testing::syntheticAeroTable()));
    }
};

TEST_F(ArcwellCall, AReusedPathRecordGivesWhatFreshRecordsGive)
{
    arcwell::testing::InDirectory here(data.path());
    HostPath reused;
    std::vector<Outputs> sequence;
    ::testing::internal::CaptureStdout();  // the out-of-range notices
    for (const Call& c : {tourDrive, outOfRange, chip, tourDrive}) {
        sequence.push_back(reused.call(c));
    }
    std::vector<Outputs> fresh;
    for (const Call& c : {tourDrive, outOfRange, chip}) {
        HostPath path;
        fresh.push_back(path.call(c));
    }
    ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(sequence[0], fresh[0]);
    EXPECT_EQ(sequence[1], fresh[1]);
    EXPECT_EQ(sequence[2], fresh[2]);
    EXPECT_EQ(sequence[3], fresh[0]);  // and a repeated call gives the same bytes
}

TEST_F(ArcwellCall, ACompletedShotFillsEveryArrayToItsSampleCount)
{
    arcwell::testing::InDirectory here(data.path());
    HostPath path;
    const Outputs out = path.call(tourDrive);
    struct0_T summary;
    std::memcpy(&summary, out.summary.data(), sizeof summary);
    EXPECT_EQ(summary.k1, 1.0);
    EXPECT_EQ(summary.grndId, 5.0);
    EXPECT_GT(summary.carryDist, 200.0);
    for (const Bytes& array : out.arrays) {
        int32_T extents[2];
        std::memcpy(extents, array.data(), sizeof extents);
        EXPECT_EQ(extents[0], 1);
        EXPECT_EQ(extents[1], out.nPts);
    }
}

// The host's path arrays by the names a host reads them under.
using NamedRows = std::map<std::string, std::vector<double>>;

NamedRows namedRows(const struct1_T& r)
{
    const std::pair<const char*, const emxArray_real_T*> arrays[] = {
        {"t", r.t},       {"x", r.x},       {"y", r.y},       {"z", r.z},
        {"xd", r.xd},     {"yd", r.yd},     {"zd", r.zd},     {"xdd", r.xdd},
        {"ydd", r.ydd},   {"zdd", r.zdd},   {"tx", r.tx},     {"ty", r.ty},
        {"tz", r.tz},     {"txd", r.txd},   {"tyd", r.tyd},   {"tzd", r.tzd},
        {"txdd", r.txdd}, {"tydd", r.tydd}, {"tzdd", r.tzdd}, {"spd", r.spd},
        {"spdRel", r.spdRel}, {"spn", r.spn}, {"cl", r.cl},   {"cd", r.cd},
        {"cm", r.cm},     {"srp", r.srp},   {"re", r.re},     {"elev", r.elev}};
    NamedRows rows;
    for (const auto& [name, a] : arrays) {
        rows[name].assign(a->data, a->data + a->size[0] * a->size[1]);
    }
    return rows;
}

// The arrays whose values are not the quantity their name promises, judged
// from the relations between them: the launch flight (samples 1 .. landing)
// integrates each rate into its quantity, the speeds and the spin ratio follow
// from the components, a hop flies on the constant coefficients and the roll
// carries no aerodynamics.
std::vector<std::string> wrongQuantities(const NamedRows& rows, std::size_t landing)
{
    std::vector<std::string> wrong;
    const auto& p = [&rows](const char* name) -> const std::vector<double>& {
        return rows.at(name);
    };
    const auto check = [&wrong](const char* name, bool holds) {
        if (!holds) {
            wrong.emplace_back(name);
        }
    };
    const std::vector<double>& t = p("t");
    check("t", t.front() == 0.0 && std::is_sorted(t.begin(), t.end()) && t.back() > 1.0);
    check("x", p("x").back() > 100.0);
    check("y", p("y").back() != 0.0 && std::fabs(p("y").back()) < p("x").back() / 4.0);
    check("z", *std::max_element(p("z").begin(), p("z").end()) > 5.0 &&
                   *std::min_element(p("z").begin(), p("z").end()) > -1.0);

    // Trapezoids of the rate against the steps of the quantity, over samples
    // [from, to).
    const auto integrates = [&](const char* quantity, const char* rate, double scale,
                                std::size_t from, std::size_t to, double tolerance) {
        const std::vector<double>& a = p(quantity);
        const std::vector<double>& b = p(rate);
        double error = 0.0;
        double size = 0.0;
        for (std::size_t i = from; i + 1 < to; ++i) {
            const double step = 0.5 * (b[i] + b[i + 1]) * (t[i + 1] - t[i]);
            error += std::fabs((a[i + 1] - a[i]) * scale - step);
            size += std::fabs(step);
        }
        return size > 0.0 && error <= tolerance * size;
    };
    const char* triples[][3] = {{"x", "xd", "xdd"},    {"y", "yd", "ydd"},   {"z", "zd", "zdd"},
                                {"ty", "tyd", "tydd"}, {"tz", "tzd", "tzdd"}};
    for (const auto& [q, rate, rateOfRate] : triples) {
        const double scale = q[0] == 't' ? 1.0 : 0.9144;  // positions are in yards
        check(q, integrates(q, rate, scale, 0, landing, 0.02));
        check(rate, integrates(rate, rateOfRate, 1.0, 0, landing, 0.02));
    }
    // The spin has no x part in flight; turned into the roll direction it has,
    // and the roll's last 100 samples integrate it (its rate jumps where the
    // slide ends, hence the wider bound).
    const std::size_t roll = t.size() - 100;
    check("tx", integrates("tx", "txd", 1.0, roll, t.size(), 0.02));
    check("txd", integrates("txd", "txdd", 1.0, roll, t.size(), 0.1));

    // The landing sample itself is interpolated to the ground, each array on
    // its own.
    const auto everyFlightSample = [&](auto relation) {
        for (std::size_t i = 0; i + 1 < landing; ++i) {
            if (!relation(i)) {
                return false;
            }
        }
        return true;
    };
    const auto near = [](double a, double b) { return std::fabs(a - b) <= 1e-9 * std::fabs(b); };
    const auto length = [&](const char* a, const char* b, const char* c, std::size_t i) {
        return std::sqrt(p(a)[i] * p(a)[i] + p(b)[i] * p(b)[i] + p(c)[i] * p(c)[i]);
    };
    check("spd", everyFlightSample([&](std::size_t i) {
              return near(p("spd")[i], length("xd", "yd", "zd", i));
          }));
    // In still air: a swap of spd and spdRel cannot be seen, nor does it matter.
    check("spdRel", everyFlightSample([&](std::size_t i) { return p("spdRel")[i] == p("spd")[i]; }));
    check("spn", everyFlightSample([&](std::size_t i) {
              return near(p("spn")[i], length("txd", "tyd", "tzd", i));
          }));
    constexpr double radius = 0.02137435991221653;
    check("srp", everyFlightSample([&](std::size_t i) {
              return near(p("srp")[i], p("spn")[i] * radius / p("spdRel")[i]);
          }));
    check("re", p("re")[0] > 1e4 && everyFlightSample([&](std::size_t i) {
                    return std::fabs(p("re")[i] / p("spdRel")[i] / (p("re")[0] / p("spdRel")[0]) -
                                     1.0) < 1e-9;
                }));
    check("elev", everyFlightSample([&](std::size_t i) {
              return std::fabs(p("elev")[i] - (1.5707963267948966 -
                                               std::acos(p("zd")[i] / p("spd")[i]))) < 1e-12;
          }));

    bool hopCoefficients = false;
    for (std::size_t i = landing; i < t.size(); ++i) {
        hopCoefficients = hopCoefficients ||
                          (p("cl")[i] == 0.15 && p("cd")[i] == 0.2 && p("cm")[i] == 0.004);
    }
    const std::vector<double>& cd = p("cd");
    check("cl", hopCoefficients && p("cl")[0] > 0.0);
    check("cd", hopCoefficients && cd[0] > p("cm")[0] && cd[0] > 0.0);
    check("cm", hopCoefficients && p("cm")[0] > 0.0);
    for (const char* name : {"cl", "cd", "cm", "srp", "re", "elev"}) {
        check(name, p(name).back() == 0.0);
    }
    return wrong;
}

TEST_F(ArcwellCall, EachPathArrayHoldsItsOwnQuantity)
{
    arcwell::testing::InDirectory here(data.path());
    HostPath host;
    const Outputs out = host.call({150.0, 12.0, 3000.0, 2.0, 600.0});
    struct0_T summary;
    std::memcpy(&summary, out.summary.data(), sizeof summary);
    ASSERT_GE(summary.nHops, 1.0);
    const auto landing = static_cast<std::size_t>(summary.landIdx);
    const NamedRows rows = namedRows(host.record());
    EXPECT_EQ(wrongQuantities(rows, landing), std::vector<std::string>{});

    // The relations tell every pair of arrays apart: any two swapped fail.
    for (auto a = rows.begin(); a != rows.end(); ++a) {
        for (auto b = std::next(a); b != rows.end(); ++b) {
            if (a->first.starts_with("spd") && b->first.starts_with("spd")) {
                continue;
            }
            NamedRows swapped = rows;
            std::swap(swapped[a->first], swapped[b->first]);
            EXPECT_NE(wrongQuantities(swapped, landing), std::vector<std::string>{})
                << a->first << " and " << b->first;
        }
    }
}

TEST_F(ArcwellCall, InitialisesItselfAfterTerminate)
{
    arcwell::testing::InDirectory here(data.path());
    Arcwell_terminate();
    HostPath path;
    EXPECT_EQ(path.call(chip), HostPath().call(chip));
}

using ArcwellCallDeathTest = ArcwellCall;

TEST_F(ArcwellCallDeathTest, AMissingGroundFileStopsTheProcessEvenOutOfRange)
{
    std::remove((data.path() / "grnd.bin").c_str());
    arcwell::testing::InDirectory here(data.path());
    const std::string report =
        "Invalid file identifier. Use fopen to generate a valid file identifier.\n"
        "Error in cast_and_validate_fid (line 293)\n";
    for (const Call& c : {tourDrive, outOfRange}) {
        EXPECT_EXIT(HostPath().call(c), ::testing::KilledBySignal(SIGABRT), exactly(report));
    }
}

TEST_F(ArcwellCallDeathTest, AMissingAeroFileNamesItOnStandardOutput)
{
    std::remove((data.path() / "aero.bin").c_str());
    arcwell::testing::InDirectory here(data.path());
    // Standard output joins standard error so that the order of both is checked.
    const std::string report =
        "awReadAeroTableIX: Cannot open file aero.bin\n"
        "Detected a run-time error from a call to the function ASSERT or ERROR, but unable to "
        "report the details in standalone code. To see the error message, generate and execute a "
        "MEX function.\nError in error (line 24)\n";
    for (const Call& c : {tourDrive, outOfRange}) {
        EXPECT_EXIT(
            {
                ::dup2(STDERR_FILENO, STDOUT_FILENO);
                HostPath().call(c);
            },
            ::testing::KilledBySignal(SIGABRT), exactly(report));
    }
}

}  // namespace
