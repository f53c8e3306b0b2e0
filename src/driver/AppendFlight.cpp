#include "driver/AppendFlight.h"

#include <limits>
#include <vector>

#include "driver/flightElevation.h"
#include "driver/startPath.h"
#include "runtime/raise.h"

namespace arcwell::driver {

namespace detail {

namespace {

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
    at.t = columnAt(path0.t, k, sites[0]);
    at.x = columnAt(path0.x, k, sites[1]);
    at.y = columnAt(path0.y, k, sites[2]);
    at.z = columnAt(path0.z, k, sites[3]);
    at.tx = columnAt(path0.tx, k, sites[4]);
    at.ty = columnAt(path0.ty, k, sites[5]);
    at.tz = columnAt(path0.tz, k, sites[6]);
    return at;
}

void appendShifted(std::vector<double>& row, std::span<const double> values, double offset)
{
    row.reserve(row.size() + values.size());
    for (const double value : values) {
        row.push_back(value + offset);
    }
}

void appendPosition(std::vector<double>& row, std::span<const double> values, double offset)
{
    row.reserve(row.size() + values.size());
    for (const double value : values) {
        row.push_back(value * yardsPerMetre + offset);
    }
}

void appendAsIs(std::vector<double>& row, std::span<const double> values)
{
    row.insert(row.end(), values.begin(), values.end());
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
    // Computed before any array grows, so that a refused elevation leaves the
    // path as it was.
    const std::vector<double> elev = flightElevation(flt.zd, flt.spd);

    detail::appendShifted(path0.t, flt.t, at.t);
    detail::appendPosition(path0.x, flt.x, at.x);
    detail::appendPosition(path0.y, flt.y, at.y);
    detail::appendPosition(path0.z, flt.z, at.z);
    detail::appendAsIs(path0.xd, flt.xd);
    detail::appendAsIs(path0.yd, flt.yd);
    detail::appendAsIs(path0.zd, flt.zd);
    detail::appendAsIs(path0.xdd, flt.xdd);
    detail::appendAsIs(path0.ydd, flt.ydd);
    detail::appendAsIs(path0.zdd, flt.zdd);
    detail::appendShifted(path0.tx, flt.tx, at.tx);
    detail::appendShifted(path0.ty, flt.ty, at.ty);
    detail::appendShifted(path0.tz, flt.tz, at.tz);
    detail::appendAsIs(path0.txd, flt.txd);
    detail::appendAsIs(path0.tyd, flt.tyd);
    detail::appendAsIs(path0.tzd, flt.tzd);
    detail::appendAsIs(path0.txdd, flt.txdd);
    detail::appendAsIs(path0.tydd, flt.tydd);
    detail::appendAsIs(path0.tzdd, flt.tzdd);
    detail::appendAsIs(path0.spd, flt.spd);
    detail::appendAsIs(path0.spdRel, flt.spdRel);
    detail::appendAsIs(path0.spn, flt.spn);
    detail::appendAsIs(path0.cl, flt.cl);
    detail::appendAsIs(path0.cd, flt.cd);
    detail::appendAsIs(path0.cm, flt.cm);
    detail::appendAsIs(path0.srp, flt.srp);
    detail::appendAsIs(path0.re, flt.re);
    detail::appendAsIs(path0.elev, elev);

    // k >= 1 here, so only the upper end can overflow.
    const std::int64_t total = std::int64_t{k} + flt.nPts;
    constexpr std::int64_t largest = std::numeric_limits<std::int32_t>::max();
    path0.nPts = static_cast<std::int32_t>(total > largest ? largest : total);
}

}  // namespace arcwell::driver
