#include "driver/AppendFlight.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <vector>

#include "driver/flightElevation.h"
#include "driver/startPath.h"
#include "runtime/raise.h"

namespace arcwell::driver {

namespace detail {

namespace {

enum class Join { shifted, position, asIs };

#define ARCWELL_PATH_JOIN(name, join) Join::join,
constexpr std::array<Join, PathRecord::arrays.size()> joins = {
    ARCWELL_PATH_FIELDS(ARCWELL_PATH_JOIN)};
#undef ARCWELL_PATH_JOIN
static_assert(std::count(joins.begin(), joins.end(), Join::asIs) ==
                  static_cast<std::ptrdiff_t>(joins.size() - OffsetSites{}.size()),
              "one offset site per shifted array");

double columnAt(const std::vector<double>& row, std::int32_t k, const runtime::BoundsSite& site)
{
    const int width = static_cast<int>(row.size());
    if (k < 1 || k > width) {
        runtime::raiseBoundsError(k, 1, width, site);
    }
    return row[static_cast<std::size_t>(k - 1)];
}

}  // namespace

PathOffsets offsetsAt(const PathRecord& path0, std::int32_t k, const OffsetSites& sites)
{
    PathOffsets at{};
    std::size_t site = 0;
    for (std::size_t j = 0; j < joins.size(); ++j) {
        if (joins[j] != Join::asIs) {
            const runtime::BoundsSite& where = sites.at(site++);
            if (path0.holds(PathRecord::arrays[j])) {
                at[j] = columnAt(path0.*PathRecord::arrays[j], k, where);
            }
        }
    }
    return at;
}

void appendColumns(PathRecord& path0, const PathOffsets& at, const PhaseColumns& columns)
{
    for (std::size_t j = 0; j < joins.size(); ++j) {
        if (!path0.holds(PathRecord::arrays[j])) {
            continue;
        }
        std::vector<double>& row = path0.*PathRecord::arrays[j];
        const std::span<const double> values = columns[j];
        switch (joins[j]) {
        case Join::shifted:
            row.reserve(row.size() + values.size());
            for (const double value : values) {
                row.push_back(value + at[j]);
            }
            break;
        case Join::position:
            row.reserve(row.size() + values.size());
            for (const double value : values) {
                row.push_back(value * yardsPerMetre + at[j]);
            }
            break;
        case Join::asIs:
            row.insert(row.end(), values.begin(), values.end());
            break;
        }
    }
}

}  // namespace detail

namespace {

constexpr detail::OffsetSites appendFlightSites{{
    {688, 0, "path0.t", "AppendFlight", "Arcwell"},
    {689, 0, "path0.x", "AppendFlight", "Arcwell"},
    {690, 0, "path0.y", "AppendFlight", "Arcwell"},
    {691, 0, "path0.z", "AppendFlight", "Arcwell"},
    {698, 0, "path0.tx", "AppendFlight", "Arcwell"},
    {699, 0, "path0.ty", "AppendFlight", "Arcwell"},
    {700, 0, "path0.tz", "AppendFlight", "Arcwell"},
}};

}  // namespace

void AppendFlight(const flight::FlightRecord& flt, PathRecord& path0)
{
    const std::int32_t k = path0.nPts;
    const detail::PathOffsets at = detail::offsetsAt(path0, k, appendFlightSites);
    // Computed (or checked) before any array grows, so that a refused
    // elevation leaves the path as it was.
    std::vector<double> elev;
    if (path0.summaryOnly) {
        requireElevationDomain(flt.zd, flt.spd);
    } else {
        elev = flightElevation(flt.zd, flt.spd);
    }

#define ARCWELL_FLIGHT_COLUMN(name, join) std::span<const double>(flt.name),
    detail::appendColumns(path0, at, {ARCWELL_FLIGHT_FIELDS(ARCWELL_FLIGHT_COLUMN) elev});
#undef ARCWELL_FLIGHT_COLUMN

    // k >= 1 here, so only the upper end can overflow.
    const std::int64_t total = std::int64_t{k} + flt.nPts;
    constexpr std::int64_t largest = std::numeric_limits<std::int32_t>::max();
    path0.nPts = static_cast<std::int32_t>(total > largest ? largest : total);
    if (path0.summaryOnly && flt.nPts > 0) {
        keepSample(path0, flt, static_cast<std::size_t>(flt.nPts - 1));  // the landing
    }
}

}  // namespace arcwell::driver
