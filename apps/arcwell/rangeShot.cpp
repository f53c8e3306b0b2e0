/*
 * Turns a simulated shot into the JSON object a range page draws, and makes the empty session such
 * objects are appended to. The summary values keep their full precision, while the path is thinned
 * to a limited number of samples and rounded. Landings and the roll's start are chosen as indices
 * into the full path and then translated to the thinned one, so the samples they name must survive
 * the thinning.
 */
#include "rangeShot.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "pathPhases.h"

namespace arcwell::app {
namespace {

// Samples a page needs at most per shot, besides the landings and the roll's ends.
constexpr std::size_t pathSamples = 150;

// To hundredths of a yard, which shortens the JSON and lets nearly equal samples be recognised as
// equal.
double rounded(double yards)
{
    return std::round(yards * 100.0) / 100.0;
}

// JSON has no NaN: a value that does not exist for the shot is null.
nlohmann::ordered_json number(double value)
{
    return std::isfinite(value) ? nlohmann::ordered_json(value) : nlohmann::ordered_json();
}

}  // namespace

nlohmann::ordered_json rangeShotJson(const RangeShotLabel& label, const ResolvedShot& inputs,
                                     const Shot& shot)
{
    const Summary& s = shot.summary;
    const Path& path = shot.path;
    nlohmann::ordered_json json;
    json["name"] = label.name;
    json["club"] = label.club;
    json["carry"] = number(s.carryDist);
    json["total"] = number(s.totalDist);
    json["carryOffline"] = number(s.carryOff);
    json["totalOffline"] = number(s.totalOff);
    json["apex"] = number(s.apexHt);
    json["landingAngle"] = number(s.landAng);
    json["hangTime"] = number(s.landTime);
    json["hops"] = number(s.nHops);
    json["roll"] = number(s.rollDist);

    const Launch& l = inputs.launch;
    json["launch"] = {{"ball-speed", l.ballSpeed}, {"launch", l.launchAngle},
                      {"direction", l.direction},  {"back-spin", l.backSpin},
                      {"side-spin", l.sideSpin}};
    nlohmann::ordered_json conditions;
    for (const FieldInfo& info : inputFields) {
        if (info.condition != nullptr) {
            conditions[info.name] = inputs.conditions.*info.condition;
        }
    }
    conditions["surface"] = inputs.conditions.surface;
    json["conditions"] = conditions;

    const PathPhases phases = pathPhases(path, s.nHops);
    std::vector<bool> keep(path.size(), false);
    // Rounded up, so that the stride alone never keeps more than pathSamples: 1000 samples give
    // (1000 + 149) / 150 = 7 and keep 0, 7, ... 994, which is 143.
    const std::size_t stride = std::max<std::size_t>(1, (path.size() + pathSamples - 1) / pathSamples);
    for (std::size_t k = 0; k < path.size(); k += stride) {
        keep[k] = true;
    }
    if (!path.t.empty()) {
        keep.back() = true;
    }
    // the integrator's first steps are tiny: samples that round to the one
    // before add nothing
    for (std::size_t k = 1, last = 0; k < path.size(); ++k) {
        // Compared with the last sample kept, not the one just before, so slow movement adds up:
        // in steps of 0.004 yd the first is dropped against 0, and the second, at 0.008, rounds to
        // 0.01 and stays.
        if (keep[k] && rounded(path.x[k]) == rounded(path.x[last]) &&
            rounded(path.y[k]) == rounded(path.y[last]) &&
            rounded(path.z[k]) == rounded(path.z[last])) {
            keep[k] = false;
        } else if (keep[k]) {
            last = k;
        }
    }
    if (!path.t.empty()) {
        // The loop above may have dropped the last sample as a repeat; it is put back so that the
        // path ends where the shot does.
        keep.back() = true;
    }
    // Marked after the thinning, which could otherwise remove them again. The landing indices must
    // lie within the path.
    for (const std::size_t k : phases.landings) {
        keep[k] = true;
        if (k + 1 < path.size()) {
            keep[k + 1] = true;  // the next phase starts here
        }
    }
    if (phases.rollStart < path.size()) {
        keep[phases.rollStart] = true;
    }
    std::vector<std::size_t> at(path.size(), 0);  // index in the kept samples
    nlohmann::ordered_json x = nlohmann::ordered_json::array();
    nlohmann::ordered_json y = nlohmann::ordered_json::array();
    nlohmann::ordered_json z = nlohmann::ordered_json::array();
    for (std::size_t k = 0; k < path.size(); ++k) {
        if (keep[k]) {
            // The number of samples written so far is this one's new index: if 0, 7 and 12 are
            // kept, a landing at 12 becomes 2.
            at[k] = x.size();
            x.push_back(rounded(path.x[k]));
            y.push_back(rounded(-path.y[k]));  // the path's y is to the left
            z.push_back(rounded(path.z[k]));
        }
    }
    nlohmann::ordered_json landings = nlohmann::ordered_json::array();
    for (const std::size_t k : phases.landings) {
        landings.push_back(at[k]);
    }
    json["path"] = {{"x", x}, {"y", y}, {"z", z}};
    json["landings"] = landings;
    // Without a roll the index is one past the last kept sample, the same convention as in the
    // full path.
    json["rollStart"] = phases.rollStart < path.size() ? at[phases.rollStart] : x.size();
    return json;
}

nlohmann::ordered_json rangeSessionJson(const std::string& source, bool live)
{
    nlohmann::ordered_json json;
    json["live"] = live;
    json["source"] = source;
    json["units"] = {{"distance", "yd"}, {"angle", "deg"}, {"time", "s"}};
    // Explicit empty arrays, so that a session without shots or errors has lists there and not
    // null.
    json["shots"] = nlohmann::ordered_json::array();
    json["errors"] = nlohmann::ordered_json::array();
    return json;
}

}  // namespace arcwell::app
