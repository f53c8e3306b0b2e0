// The entry point as a host sees it: the shared library only, data files in
// the working directory, reports on the standard streams.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <unistd.h>

#include "Arcwell.h"
#include "support/syntheticTables.h"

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
        Arcwell(c.mph, c.backSpinRpm, c.launchDeg, 0.0, 0.0, 0.0, 59.0, 29.92, 50.0, 0.0, 40.0,
                0.0, &summary, path_.data, path_.size);
        return outputsOf(summary, path_);
    }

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
