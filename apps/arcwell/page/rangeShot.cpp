/*
 * Turns simulation results into the JSON the range page reads: one object per shot, one for a
 * launch optimum, and the empty session that holds them. Distances are brought to yards whatever
 * units the result came in, and values that are not finite become null. The optimum's object is a
 * shot object with search details added, so a change to the shot's keys shows in both. The path is
 * thinned before it is written, and landings and the roll's start are then renumbered to match the
 * thinned arrays.
 */
#include "page/rangeShot.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace arcwell::app {
namespace {

// Samples a page needs at most per shot, besides the landings and the roll's ends.
constexpr std::size_t pathSamples = 150;
constexpr double yardsPerMetre = 1.0936000000000001;

// Two decimals, halves away from zero: 123.456 becomes 123.46.
double rounded(double yards)
{
    return std::round(yards * 100.0) / 100.0;
}

// JSON has no NaN: a value that does not exist for the shot is null.
nlohmann::ordered_json number(double value)
{
    // A default-constructed ordered_json is null, which is what the second branch returns.
    return std::isfinite(value) ? nlohmann::ordered_json(value) : nlohmann::ordered_json();
}

}  // namespace

// The scalar results go out first at full precision, then the inputs, then the path. The path is
// thinned by marking samples in `keep`, and only marked samples are copied, so each rule below
// just sets or clears marks.
nlohmann::ordered_json rangeShotJson(const RangeShotLabel& label, const Launch& launch,
                                     const Conditions& given, const Result& result)
{
    const ResultPath& path = result.path;
    // The page counts in yards; a metric result is taken back with the
    // library's own yard (3 ft of a 3.2808 ft metre).
    const double toYards = result.units == Units::metric ? yardsPerMetre : 1.0;
    const auto yards = [toYards](double value) { return value * toYards; };
    nlohmann::ordered_json json;
    json["name"] = label.name;
    json["club"] = label.club;
    json["carry"] = number(yards(result.carry));
    json["total"] = number(yards(result.total));
    json["carryOffline"] = number(yards(result.carryOffline));
    json["totalOffline"] = number(yards(result.totalOffline));
    json["apex"] = number(yards(result.apexHeight));
    json["landingAngle"] = number(result.landingAngle);
    json["hangTime"] = number(result.hangTime);
    json["hops"] = result.hops;
    json["roll"] = number(yards(result.roll));
    // the club as the monitor measured it, under the log's names, its speed
    // in the page's mph; shown, never simulated
    if (!label.clubData.empty()) {
        nlohmann::ordered_json club;
        for (const auto& [key, value] : label.clubData) {
            // Only club_speed depends on the unit system here; the other values pass through
            // unscaled.
            club[key] = number(key == "club_speed" ? convertUnits(value, Quantity::speed,
                                                                   result.units, Units::imperial)
                                                   : value);
        }
        json["clubData"] = club;
    }
    if (!label.published.empty()) {
        nlohmann::ordered_json published;
        for (const auto& [key, value] : label.published) {
            // Written without the yards() scaling, so the caller has to supply these in the page's
            // units already.
            published[key] = number(value);
        }
        json["published"] = published;
    }

    const Launch& l = launch;
    json["launch"] = {{"ball-speed", l.ballSpeed}, {"launch", l.launchAngle},
                      {"direction", l.direction},  {"back-spin", l.backSpin},
                      {"side-spin", l.sideSpin}};
    nlohmann::ordered_json conditions;
    for (const FieldInfo& info : inputFields) {
        // inputFields also lists fields that are not conditions; those have a null member pointer,
        // which must not be dereferenced.
        if (info.descriptor->condition != nullptr) {
            conditions[info.name] = given.*info.descriptor->condition;
        }
    }
    conditions["surface"] = given.surface;
    conditions["surface-name"] = result.surfaceName;
    json["conditions"] = conditions;

    const auto [landings, rollStart] = landingsOf(path);
    std::vector<bool> keep(path.size(), false);
    // Rounded up, so that the stride never leaves more than pathSamples marks: 1000 samples give
    // (1000 + 149) / 150 = 7 and 143 marks, while 100 samples give 1 and all stay.
    const std::size_t stride =
        std::max<std::size_t>(1, (path.size() + pathSamples - 1) / pathSamples);
    for (std::size_t k = 0; k < path.size(); k += stride) {
        keep[k] = true;
    }
    // the integrator's first steps are tiny: samples that round to the one
    // before add nothing
    for (std::size_t k = 1, last = 0; k < path.size(); ++k) {
        // The comparison is with the last sample still kept, not the direct neighbour, so a slow
        // drift is not dropped as a whole: once it adds up to a visible step, a sample stays.
        if (keep[k] && rounded(path.x[k]) == rounded(path.x[last]) &&
            rounded(path.y[k]) == rounded(path.y[last]) &&
            rounded(path.z[k]) == rounded(path.z[last])) {
            keep[k] = false;
        } else if (keep[k]) {
            last = k;
        }
    }
    if (!path.t.empty()) {
        // The stride may miss the last sample and the pass above may clear it, yet the drawn path
        // must reach the end. The guard is there because back() on an empty vector is undefined.
        keep.back() = true;
    }
    for (const std::size_t k : landings) {
        // Set after the thinning so that nothing clears these marks again; the landing indices
        // written below need their samples to be present.
        keep[k] = true;
        if (k + 1 < path.size()) {
            keep[k + 1] = true;  // the next phase starts here
        }
    }
    std::vector<std::size_t> at(path.size(), 0);  // index in the kept samples
    nlohmann::ordered_json x = nlohmann::ordered_json::array();
    nlohmann::ordered_json y = nlohmann::ordered_json::array();
    nlohmann::ordered_json z = nlohmann::ordered_json::array();
    for (std::size_t k = 0; k < path.size(); ++k) {
        if (keep[k]) {
            // The size before the push is the sample's new index. If samples 0, 7 and 14 are the
            // first kept, at[14] is 2; entries of dropped samples stay 0 and mean nothing.
            at[k] = x.size();
            x.push_back(rounded(yards(path.x[k])));
            y.push_back(rounded(yards(path.y[k])));
            z.push_back(rounded(yards(path.z[k])));
        }
    }
    nlohmann::ordered_json landingIndices = nlohmann::ordered_json::array();
    for (const std::size_t k : landings) {
        landingIndices.push_back(at[k]);
    }
    json["path"] = {{"x", x}, {"y", y}, {"z", z}};
    json["landings"] = landingIndices;
    // A roll start at or beyond the path's end means no roll, written as the count of kept
    // samples, one past the last index.
    json["rollStart"] = rollStart < path.size() ? at[rollStart] : x.size();
    return json;
}

// Starts from the shot object of the optimum's own result, then adds the search's inputs and
// findings. Note that "shots" is the optimiser's value here, whereas in a session it is an array.
nlohmann::ordered_json rangeOptimumJson(const std::string& club, const OptimizeRequest& request,
                                        const Optimum& optimum, const ResolvedInput& resolved)
{
    nlohmann::ordered_json json = rangeShotJson({"optimum", club, {}}, resolved.launch,
                                                resolved.conditions, optimum.result);
    const double toYards = optimum.result.units == Units::metric ? yardsPerMetre : 1.0;
    json["objective"] = objectiveName(request.objective);
    json["optimumLaunch"] = optimum.launch;
    json["optimumSpin"] = optimum.spin;
    json["feasible"] = optimum.feasible;
    json["shots"] = optimum.shots;
    nlohmann::ordered_json bounds = nlohmann::ordered_json::array();
    for (const ActiveBound& b : optimum.bounds) {
        // Of the bounds, only the apex height is a distance and needs scaling; the others keep
        // their numbers.
        const double limit = b.name == "apex-height" ? b.limit * toYards : b.limit;
        bounds.push_back({{"name", b.name}, {"end", b.upper ? "high" : "low"}, {"limit", limit}});
    }
    json["bounds"] = bounds;
    const auto range = [](const Interval& r, double scale) {
        return nlohmann::ordered_json::array({r.low * scale, r.high * scale});
    };
    json["ranges"] = {{"launch", range(request.launch, 1.0)}, {"spin", range(request.spin, 1.0)}};
    // A window that was not requested leaves its key out altogether, rather than giving null.
    if (request.landingAngle) {
        json["ranges"]["landing-angle"] = range(*request.landingAngle, 1.0);
    }
    if (request.apexHeight) {
        json["ranges"]["apex-height"] = range(*request.apexHeight, toYards);
    }
    const Neighbourhood& n = optimum.neighbourhood;
    // The steps are in launch and spin units and stay as they are; the four differences are
    // distances, so they are scaled, and one that does not exist becomes null.
    json["neighbourhood"] = {{"launchStep", n.launchStep},
                             {"spinStep", n.spinStep},
                             {"launchDown", number(n.launchDown * toYards)},
                             {"launchUp", number(n.launchUp * toYards)},
                             {"spinDown", number(n.spinDown * toYards)},
                             {"spinUp", number(n.spinUp * toYards)}};
    return json;
}

nlohmann::ordered_json rangeSessionJson(const std::string& source, bool live)
{
    nlohmann::ordered_json json;
    json["schema_version"] = resultSchemaVersion;
    json["live"] = live;
    json["source"] = source;
    json["units"] = {{"distance", "yd"}, {"angle", "deg"}, {"time", "s"}};
    // Both arrays exist from the start, so a session without shots or errors still has them as
    // empty lists.
    json["shots"] = nlohmann::ordered_json::array();
    json["errors"] = nlohmann::ordered_json::array();
    return json;
}

}  // namespace arcwell::app
