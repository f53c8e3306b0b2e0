#include "io/optimumReport.h"

#include <cmath>
#include <string>

#include "io/shotJson.h"
#include "io/summaryText.h"

namespace arcwell::app {
namespace {

nlohmann::ordered_json number(double value)
{
    return std::isfinite(value) ? nlohmann::ordered_json(jsonNumber(value))
                                : nlohmann::ordered_json();
}

nlohmann::ordered_json rangeJson(const std::optional<Interval>& range)
{
    if (!range) {
        return nullptr;
    }
    return nlohmann::ordered_json::array({jsonNumber(range->low), jsonNumber(range->high)});
}

// "launch" -> "launch", "spin-axis" -> "spin axis": bounds in words.
std::string words(const std::string& name)
{
    std::string text = name;
    for (char& c : text) {
        c = c == '-' ? ' ' : c;
    }
    return text;
}

std::string unitOfBound(const std::string& name, Units units)
{
    if (name == "spin") {
        return "rpm";
    }
    if (name == "apex-height") {
        return unitName(Quantity::distance, units);
    }
    return "deg";
}

std::string plain(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

void line(std::ostream& out, const std::string& label, const std::string& text)
{
    out << label << std::string(label.size() < 15 ? 15 - label.size() : 1, ' ') << text << '\n';
}

}  // namespace

nlohmann::ordered_json optimumJson(const OptimizeRequest& request, const Optimum& o,
                                   const std::filesystem::path& data)
{
    const bool aimed = request.targetOffline.has_value();
    nlohmann::ordered_json json = shotJson({o.input, aimed}, o.result, data, false);
    json["objective"] = objectiveName(request.objective);

    nlohmann::ordered_json ranges;
    ranges["launch"] = rangeJson(request.launch);
    ranges["spin"] = rangeJson(request.spin);
    ranges["landing_angle"] = rangeJson(request.landingAngle);
    ranges["apex_height"] = rangeJson(request.apexHeight);
    ranges["spin_axis"] = aimed ? rangeJson(request.spinAxis) : nlohmann::ordered_json();
    ranges["target_offline"] = aimed ? number(*request.targetOffline) : nlohmann::ordered_json();
    json["ranges"] = ranges;

    nlohmann::ordered_json optimum;
    optimum["launch"] = jsonNumber(o.launch);
    optimum["spin"] = jsonNumber(o.spin);
    optimum["spin_axis"] = jsonNumber(o.spinAxis);
    optimum["value"] = jsonNumber(o.value);
    optimum["feasible"] = o.feasible;
    optimum["on_bound"] = o.onBound();
    nlohmann::ordered_json bounds = nlohmann::ordered_json::array();
    for (const ActiveBound& b : o.bounds) {
        bounds.push_back({{"name", b.name}, {"end", b.upper ? "high" : "low"},
                          {"limit", jsonNumber(b.limit)}});
    }
    optimum["bounds"] = bounds;
    optimum["shots"] = o.shots;
    json["optimum"] = optimum;

    const Neighbourhood& n = o.neighbourhood;
    json["neighbourhood"] = {{"launch_step", n.launchStep}, {"spin_step", n.spinStep},
                             {"launch_down", number(n.launchDown)},
                             {"launch_up", number(n.launchUp)},
                             {"spin_down", number(n.spinDown)},
                             {"spin_up", number(n.spinUp)}};
    return json;
}

void writeOptimumText(std::ostream& out, const OptimizeRequest& request, const Optimum& o)
{
    const Result& r = o.result;
    const Units u = r.units;
    const std::string distance = unitName(Quantity::distance, u);
    const std::string objective = objectiveName(request.objective);
    const bool aimed = request.targetOffline.has_value();
    const auto range = [](const Interval& i, const std::string& unit) {
        return "(" + plain(i.low) + " to " + plain(i.high) + " " + unit + ")";
    };

    out << "Longest " << objective << " at " << fixed(o.input.ballSpeed, 1) << " "
        << unitName(Quantity::speed, u) << " (" << o.shots << " shots, "
        << precisionName(r.precision) << " precision)\n\n";
    line(out, "Launch", fixed(o.launch, 1) + " deg  " + range(request.launch, "deg"));
    line(out, aimed ? "Total spin" : "Back spin", fixed(o.spin, 0) + " rpm  " + range(request.spin, "rpm"));
    if (aimed) {
        line(out, "Spin axis", fixed(o.spinAxis, 1) + " deg  " + range(request.spinAxis, "deg"));
    }
    line(out, "Carry", fixed(r.carry, 1) + " " + distance + ", offline " + fixed(r.carryOffline, 1) +
                           " " + distance);
    line(out, "Total", fixed(r.total, 1) + " " + distance + ", offline " + fixed(r.totalOffline, 1) +
                           " " + distance);
    std::string apex = fixed(r.apexHeight, 1) + " " + distance;
    if (request.apexHeight) {
        apex += "  " + range(*request.apexHeight, distance);
    }
    line(out, "Apex height", apex);
    std::string landing = fixed(r.landingAngle, 1) + " deg";
    if (request.landingAngle) {
        landing += "  " + range(*request.landingAngle, "deg");
    }
    line(out, "Landing angle", landing);

    const Neighbourhood& n = o.neighbourhood;
    const auto cost = [&](double lost) {
        return std::isnan(lost) ? std::string("beyond the limits") : fixed(lost, 1) + " " + distance;
    };
    out << "\nA step away costs (" << distance << " of " << objective << "):\n";
    line(out, "  launch", "-" + plain(n.launchStep) + " deg " + cost(n.launchDown) + ", +" +
                              plain(n.launchStep) + " deg " + cost(n.launchUp));
    line(out, "  spin", "-" + plain(n.spinStep) + " rpm " + cost(n.spinDown) + ", +" +
                            plain(n.spinStep) + " rpm " + cost(n.spinUp));
    if (!o.feasible) {
        out << "\nNo shot tried met every window";
        out << (aimed ? " and the target line" : "");
        out << ": this is the nearest miss. Widen the windows.\n";
    }
    for (const ActiveBound& b : o.bounds) {
        out << "\nOn a bound: " << words(b.name) << " at its " << (b.upper ? "high" : "low")
            << " end (" << plain(b.limit) << " " << unitOfBound(b.name, u)
            << "); past it the shot goes farther.";
    }
    if (!o.bounds.empty()) {
        out << '\n';
    }
}

}  // namespace arcwell::app
