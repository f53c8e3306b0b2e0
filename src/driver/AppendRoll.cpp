#include "driver/AppendRoll.h"

#include <cmath>
#include <cstddef>
#include <limits>
#include <span>
#include <type_traits>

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

constexpr roll::RollRecord::Row noRow{};

constexpr std::size_t columnOf(PathRecord::Array array)
{
    std::size_t j = 0;
    while (PathRecord::arrays[j] != array) {
        ++j;
    }
    return j;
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

    // The roll's own rows, paired with the path's arrays by name; the arrays
    // it does not carry (the aerodynamics and the elevation) get zeros, and
    // its speed relative to the air is its speed.
    const auto column = [&](auto row) {
        if constexpr (std::is_invocable_v<decltype(row), const roll::RollRecord&>) {
            return held(row(roll));
        } else {
            return held(noRow);
        }
    };
#define ARCWELL_ROLL_COLUMN(name, join) \
    column([](const auto& r) -> decltype((r.name)) { return r.name; }),
    detail::PhaseColumns columns = {ARCWELL_PATH_FIELDS(ARCWELL_ROLL_COLUMN)};
#undef ARCWELL_ROLL_COLUMN
    columns[columnOf(&PathRecord::spdRel)] = held(roll.spd);
    detail::appendColumns(path0, at, columns);
    if (path0.summaryOnly && n > 0) {
        // The roll's start; a roll carries no elevation.
        path0.kept.push_back({k + 1, PathSample{roll.xd[0], roll.yd[0], roll.zd[0], roll.txd[0],
                                                roll.tyd[0], roll.tzd[0], roll.spd[0], roll.spn[0],
                                                0.0}});
    }

    path0.nPts = saturatingInt32(static_cast<double>(k) + runtime::rt_roundd_snf(count));
}

}  // namespace arcwell::driver
