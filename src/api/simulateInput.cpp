#include <algorithm>
#include <cmath>
#include <utility>

#include "api/launchApex.h"
#include "api/resultOf.h"
#include "api/unitConversion.h"
#include "arcwell/model.hpp"
#include "runtime/constants.h"

namespace arcwell {
namespace {

// Every flight after the first, and the roll, starts with a copy of the
// sample it starts from (same time): the launch flight and `hops` hops are
// flights, what follows is the roll.
void assignPhases(const Path& path, int hops, ResultPath& out)
{
    out.phase.assign(path.size(), Phase::flight);
    out.hop.assign(path.size(), 0);
    int segment = 0;
    for (std::size_t k = 0; k < path.size(); ++k) {
        if (k > 0 && path.t[k] == path.t[k - 1]) {
            ++segment;
        }
        if (segment > hops) {
            out.phase[k] = Phase::roll;
        } else if (segment > 0) {
            out.phase[k] = Phase::hop;
            out.hop[k] = segment;
        }
    }
}

}  // namespace

namespace api {

// The highest sample from launch to the first landing (landIdx counts from 1).
LaunchApex launchApex(const std::vector<double>& z, const std::vector<double>& x, double landIdx)
{
    const std::size_t size = std::min(z.size(), x.size());
    const std::size_t landing =
        landIdx >= 1.0 ? std::min(size, static_cast<std::size_t>(landIdx)) : size;
    LaunchApex apex{z.empty() ? 0.0 : z[0], x.empty() ? 0.0 : x[0]};
    for (std::size_t k = 1; k < landing; ++k) {
        if (z[k] > apex.height) {
            apex = {z[k], x[k]};
        }
    }
    return apex;
}

}  // namespace api

PathLandings landingsOf(const ResultPath& path)
{
    PathLandings out;
    out.rollStart = path.size();
    for (std::size_t k = 0; k < path.size(); ++k) {
        const bool flying = path.phase[k] != Phase::roll;
        const bool last = k + 1 == path.size() || path.phase[k + 1] == Phase::roll ||
                          path.hop[k + 1] != path.hop[k];
        if (flying && last) {
            out.landings.push_back(k);
        }
        if (!flying && out.rollStart == path.size()) {
            out.rollStart = k;
        }
    }
    return out;
}

namespace api {

Result resultOf(const ShotInput& input, const ResolvedInput& resolved, Shot&& shot,
                const LaunchApex& apex)
{
    const Units u = input.units;
    const auto distance = [u](double yd) { return api::fromImperial(Quantity::distance, u, yd); };
    const auto speed = [u](double mph) { return api::fromImperial(Quantity::speed, u, mph); };
    const Summary& s = shot.summary;
    Result r;
    r.units = u;
    r.precision = resolved.conditions.precision;
    r.carry = distance(s.carryDist);
    r.total = distance(s.totalDist);
    r.carryOffline = distance(s.carryOff);
    r.totalOffline = distance(s.totalOff);
    // The apex of the launch flight: apexHt is the highest sample of the
    // whole path, which for a shot launched flat is on a hop past the landing.
    r.apexHeight = distance(apex.height);
    r.apexDistance = distance(apex.distance);
    r.landingAngle = s.landAng;
    r.landingSpeed = speed(s.landSpd);
    r.landingSpin = s.landSpin;
    r.hangTime = s.landTime;
    r.hops = static_cast<int>(s.nHops);
    r.roll = distance(s.rollDist);
    r.run = distance(s.runDist);

    const Conditions& c = resolved.conditions;
    r.backSpin = resolved.launch.backSpin;
    r.sideSpin = resolved.launch.sideSpin;
    // Given conditions are reported as given; defaults in the result's units.
    const auto given = [u](const std::optional<double>& value, Quantity q, double imperial) {
        return value ? *value : api::fromImperial(q, u, imperial);
    };
    r.temperature = given(input.temperature, Quantity::temperature, c.temperature);
    r.humidity = c.humidity;
    r.altitude = given(input.altitude, Quantity::altitude, c.altitude);
    r.latitude = c.latitude;
    r.windSpeed = given(input.windSpeed, Quantity::speed, c.windSpeed);
    r.windFrom = c.windFrom;
    r.pressureSource = resolved.pressureSource;
    r.stationPressure = input.pressure ? *input.pressure
                                       : api::fromImperial(Quantity::pressure, u,
                                                           resolved.stationPressure);
    r.airDensity = shot.airDensity;
    r.surfaceId = resolved.surfaceId;
    r.surfaceName = resolved.surfaceName;

    const Path& p = shot.path;
    ResultPath& out = r.path;
    const std::size_t n = p.size();
    out.t = p.t;
    out.x.resize(n);
    out.y.resize(n);
    out.z.resize(n);
    out.speed.resize(n);
    out.spin.resize(n);
    for (std::size_t k = 0; k < n; ++k) {
        out.x[k] = distance(p.x[k]);
        out.y[k] = 0.0 - distance(p.y[k]);  // right positive; 0 - keeps a straight shot at +0
        out.z[k] = distance(p.z[k]);
        // the path's speed is m/s: to mph and back out in the result's units
        out.speed[k] = speed(p.spd[k] / api::metresPerSecondPerMph);
        out.spin[k] = p.spn[k] * radpsToRpm;
    }
    assignPhases(p, r.hops, out);
    r.raw = std::move(shot);
    return r;
}

}  // namespace api

}  // namespace arcwell
