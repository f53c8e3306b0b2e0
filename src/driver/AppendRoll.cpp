#include "driver/AppendRoll.h"

#include <cmath>
#include <cstddef>
#include <limits>
#include <span>

#include "driver/AppendFlight.h"
#include "runtime/nonFiniteMath.h"

namespace arcwell::driver {

namespace {

constexpr detail::OffsetSites appendRollSites{{
    {730, 0, "path0.t", "AppendRoll", "Arcwell"},
    {731, 0, "path0.x", "AppendRoll", "Arcwell"},
    {732, 0, "path0.y", "AppendRoll", "Arcwell"},
    {733, 0, "path0.z", "AppendRoll", "Arcwell"},
    {740, 0, "path0.tx", "AppendRoll", "Arcwell"},
    {741, 0, "path0.ty", "AppendRoll", "Arcwell"},
    {742, 0, "path0.tz", "AppendRoll", "Arcwell"},
}};

// Samples held by the roll record: its count truncated toward zero, none for
// a count that is NaN or not positive, and never more than the record holds.
std::size_t heldSamples(double count)
{
    if (!(count >= 1.0)) {
        return 0;
    }
    if (count >= roll::RollRecord::maxSamples) {
        return roll::RollRecord::maxSamples;
    }
    return static_cast<std::size_t>(count);
}

}  // namespace

std::int32_t saturatingInt32(double value)
{
    if (std::isnan(value)) {
        return 0;
    }
    if (value >= 2147483648.0) {
        return std::numeric_limits<std::int32_t>::max();
    }
    if (value < -2147483648.0) {
        return std::numeric_limits<std::int32_t>::min();
    }
    return static_cast<std::int32_t>(value);
}

void AppendRoll(const roll::RollRecord& roll, PathRecord& path0)
{
    const std::int32_t k = path0.nPts;
    const detail::PathOffsets at = detail::offsetsAt(path0, k, appendRollSites);
    const double count = roll.nPts;
    const std::size_t n = heldSamples(count);
    const auto held = [n](const roll::RollRecord::Row& row) {
        return std::span<const double>(row.data(), n);
    };

    detail::appendShifted(path0.t, held(roll.t), at.t);
    detail::appendPosition(path0.x, held(roll.x), at.x);
    detail::appendPosition(path0.y, held(roll.y), at.y);
    detail::appendPosition(path0.z, held(roll.z), at.z);
    detail::appendAsIs(path0.xd, held(roll.xd));
    detail::appendAsIs(path0.yd, held(roll.yd));
    detail::appendAsIs(path0.zd, held(roll.zd));
    detail::appendAsIs(path0.xdd, held(roll.xdd));
    detail::appendAsIs(path0.ydd, held(roll.ydd));
    detail::appendAsIs(path0.zdd, held(roll.zdd));
    detail::appendShifted(path0.tx, held(roll.tx), at.tx);
    detail::appendShifted(path0.ty, held(roll.ty), at.ty);
    detail::appendShifted(path0.tz, held(roll.tz), at.tz);
    detail::appendAsIs(path0.txd, held(roll.txd));
    detail::appendAsIs(path0.tyd, held(roll.tyd));
    detail::appendAsIs(path0.tzd, held(roll.tzd));
    detail::appendAsIs(path0.txdd, held(roll.txdd));
    detail::appendAsIs(path0.tydd, held(roll.tydd));
    detail::appendAsIs(path0.tzdd, held(roll.tzdd));
    detail::appendAsIs(path0.spd, held(roll.spd));
    detail::appendAsIs(path0.spdRel, held(roll.spd));
    detail::appendAsIs(path0.spn, held(roll.spn));

    path0.nPts = saturatingInt32(static_cast<double>(k) + runtime::rt_roundd_snf(count));

    for (std::vector<double>* row :
         {&path0.cl, &path0.cd, &path0.cm, &path0.srp, &path0.re, &path0.elev}) {
        row->insert(row->end(), n, 0.0);
    }
}

}  // namespace arcwell::driver
