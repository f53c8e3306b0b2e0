#include "driver/summarizeShot.h"

#include <cmath>
#include <cstddef>
#include <limits>
#include <span>
#include <stdexcept>
#include <vector>

#include "driver/AppendRoll.h"
#include "driver/interp1_work.h"
#include "runtime/constants.h"
#include "runtime/nonFiniteMath.h"
#include "runtime/raise.h"
#include "runtime/scaledNorm.h"
#include "runtime/vector3.h"

namespace arcwell::driver {

namespace {

// Samples after the apex whose elevation, seen from the first landing, is
// reported.
constexpr std::int64_t apexLookAhead = 30;

constexpr double nan = std::numeric_limits<double>::quiet_NaN();

// Indices the shot sequence hands over always lie within the path; one that
// does not is a fault of the caller, not a condition of the shot.
double sample(const std::vector<double>& row, std::int64_t i)
{
    if (i < 1 || i > static_cast<std::int64_t>(row.size())) {
        throw std::out_of_range("summary: path index outside the path");
    }
    return row[static_cast<std::size_t>(i - 1)];
}

double lastSample(const std::vector<double>& row)
{
    return sample(row, static_cast<std::int64_t>(row.size()));
}

std::span<const double> firstSamples(const std::vector<double>& row, std::int64_t count)
{
    if (count < 0 || count > static_cast<std::int64_t>(row.size())) {
        throw std::out_of_range("summary: path index outside the path");
    }
    return {row.data(), static_cast<std::size_t>(count)};
}

// The apex lookahead's index, checked as a bounds report: y first, then z, x.
double lookAheadSample(const std::vector<double>& row, std::int64_t i, const char* name)
{
    const int width = static_cast<int>(row.size());
    if (i < 1 || i > width) {
        runtime::raiseBoundsError(static_cast<int>(i), 1, width, {585, 0, name, "Arcwell", "Arcwell"});
    }
    return row[static_cast<std::size_t>(i - 1)];
}

// The horizontal direction of a velocity; downrange when it has no length (or
// a NaN one).
Vec3 horizontalDirection(double xd, double yd)
{
    const double length = runtime::scaledNorm({xd, yd, 0.0});
    if (length > 0.0) {
        return {xd / length, yd / length, 0.0};
    }
    return {1.0, 0.0, 0.0};
}

// Speeds are reported negative for a ball moving back toward the tee.
double travelSign(double xd) { return xd < 0.0 ? -1.0 : 1.0; }

// Back spin (negative about y in global axes) is reported positive. Without
// spin about y the side spin decides, then the spin about x; no spin at all
// gives -0, so a zero spin rate is reported as -0.
double spinSign(double txd, double tyd, double tzd)
{
    for (const double component : {tyd, tzd, txd}) {
        if (component > 0.0) {
            return -1.0;
        }
        if (component < 0.0) {
            return 1.0;
        }
    }
    return -0.0;
}

struct Greatest {
    double value;
    std::int64_t index;  // from 1
};

// The first greatest element, skipping NaN; a row of NaN gives its first.
Greatest greatestElement(const std::vector<double>& z)
{
    const std::size_t n = z.size();
    if (n == 0) {
        runtime::raise(runtime::Message::maxMinZeroLength, {"unaryMinOrMax", 134});
    }
    if (n == 1) {
        return {z[0], 1};
    }
    if (n == 2) {
        const bool second = z[1] > z[0] || (std::isnan(z[0]) && !std::isnan(z[1]));
        return second ? Greatest{z[1], 2} : Greatest{z[0], 1};
    }
    std::size_t best = 0;
    while (best < n && std::isnan(z[best])) {
        ++best;
    }
    if (best == n) {
        return {z[0], 1};
    }
    for (std::size_t i = best + 1; i < n; ++i) {
        if (z[i] > z[best]) {
            best = i;
        }
    }
    return {z[best], static_cast<std::int64_t>(best) + 1};
}

double spinSignOf(const PathSample& at) { return spinSign(at.txd, at.tyd, at.tzd); }

// Displacement in the horizontal plane between two samples, in yards.
Vec3 horizontalShift(const PathRecord& p, std::int64_t from, std::int64_t to)
{
    return {sample(p.x, to) - sample(p.x, from), sample(p.y, to) - sample(p.y, from), 0.0};
}

}  // namespace

ShotSummary summarizeShot(const PathRecord& path0, const LandingIndices& landings,
                          const roll::RollRecord& roll)
{
    const PathRecord& p = path0;
    const std::int64_t n = p.nPts;
    const std::int64_t l1 = landings.iLand1;
    const std::int64_t l2 = landings.iLand2;
    const std::int64_t ll = landings.iLast;
    const std::int64_t rs =
        std::int64_t{saturatingInt32(static_cast<double>(n) - runtime::rt_roundd_snf(roll.nPts))} + 1;

    // The products with the fixed axes are formed in full, not as a component
    // pick, so that a NaN or infinite other component still reaches the result.
    constexpr Vec3 downrange{1.0, 0.0, 0.0};
    constexpr Vec3 leftward{0.0, 1.0, 0.0};

    // The whole sample is read only here: the launch, the first landing and
    // the roll's start (a path kept for its summary keeps just these whole).
    const PathSample launch = sampleAt(p, 1);
    const PathSample landing = sampleAt(p, l1);
    const PathSample rollStart = sampleAt(p, rs);

    const Vec3 u1 = horizontalDirection(landing.xd, landing.yd);
    const Vec3 u2 = horizontalDirection(rollStart.xd, rollStart.yd);
    const double w = dot({rollStart.xd, rollStart.yd, 0.0}, u2);  // m/s

    ShotSummary s;
    s.k1 = 1.0;
    s.launchSpd = travelSign(launch.xd) * launch.spd * mpsToMph;
    s.launchAng = launch.elev * radToDeg;
    s.launchSpin = spinSignOf(launch) * launch.spn * radpsToRpm;
    s.totalDist = dot(horizontalShift(p, 1, n), downrange);
    s.carryDist = dot(horizontalShift(p, 1, l1), downrange);

    const Greatest apex = greatestElement(p.z);
    const std::int64_t a = apex.index;
    s.apexHt = apex.value;

    s.landAng = std::fabs(landing.elev * radToDeg);
    s.carryOff = -dot(horizontalShift(p, 1, l1), leftward);
    s.totalOff = -dot(horizontalShift(p, 1, n), leftward);
    s.landIdx = static_cast<double>(l1);
    s.endIdx = static_cast<double>(n);
    s.landSpd = travelSign(landing.xd) * landing.spd * mpsToMph;
    s.landSpin = spinSignOf(landing) * landing.spn * radpsToRpm;
    s.landTime = sample(p.t, l1);
    s.nHops = static_cast<double>(landings.nImpacts) - 1.0;
    s.hop1Dist = dot(horizontalShift(p, l1, l2), u1);
    s.bounceDist = dot(horizontalShift(p, l1, ll), u1);
    s.rollSpd = mpsToMph * w;
    s.rollSpin = spinSignOf(rollStart) * rollStart.spn * radpsToRpm;
    s.rollSpinNoSlip = radpsToRpm * (-w / ballRadius);
    s.slideX = dot({roll.xSlide, 0.0, 0.0}, u2);
    s.rollDist = dot(horizontalShift(p, rs, n), u2);
    s.apexX = sample(p.x, a);
    s.apexAng = radToDeg * std::atan(s.apexHt / s.apexX);
    s.apexAngRatio = s.apexAng / s.launchAng;
    s.runDist = s.totalDist - s.carryDist;

    // Interpolated over the launch flight only; a ball already down by 0.85 s
    // reports its rest position at ground level.
    if (sample(p.t, l1) > 0.85 && lastSample(p.t) > 0.85) {
        const std::span<const double> times = firstSamples(p.t, l1);
        s.z085 = interp1_work(times, firstSamples(p.z, l1));
        s.y085 = interp1_work(times, firstSamples(p.y, l1));
        s.x085 = interp1_work(times, firstSamples(p.x, l1));
    } else {
        s.z085 = 0.0;
        s.y085 = lastSample(p.y);
        s.x085 = lastSample(p.x);
    }
    s.apexRatio085 = s.apexHt / s.z085;

    // A path that ends within 30 samples of its apex (a short roll after a
    // late apex) has no such sample: the two elevations are left undefined
    // rather than ending the shot.
    const std::int64_t ahead = a + apexLookAhead;
    if (ahead > n) {
        s.elevFromLandY = nan;
        s.elevFromLandX = nan;
    } else {
        const double yAhead = lookAheadSample(p.y, ahead, "path0.y");
        const double zAhead = lookAheadSample(p.z, ahead, "path0.z");
        const double xAhead = lookAheadSample(p.x, ahead, "path0.x");
        s.elevFromLandY =
            std::atan(zAhead / std::fabs(yAhead - sample(p.y, l1))) * 180.0 / pi;
        s.elevFromLandX =
            std::atan(zAhead / std::fabs(xAhead - sample(p.x, l1))) * 180.0 / pi;
    }

    s.k34 = 1.0;
    s.grndId = entryGroundRowId;
    s.k36 = 90.0;
    s.totalEst = 79.1 - 1.6 * s.landAng + s.carryDist;
    return s;
}

}  // namespace arcwell::driver
