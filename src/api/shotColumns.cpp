// Column headers as inputs: the schema's own names in every spelling, the
// names launch-monitor exports give them, and the units their headers state.
#include <cctype>
#include <string>

#include "arcwell/model.hpp"

namespace arcwell {
namespace {

// Letters and digits only, lower case: "H. Launch Angle" and "h_launch-angle"
// are both "hlaunchangle".
std::string folded(std::string_view text)
{
    std::string key;
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (std::isalnum(u) != 0 && u < 0x80) {
            key.push_back(static_cast<char>(std::tolower(u)));
        }
    }
    return key;
}

// A unit as written: lower case, no blanks, the degree sign as "deg".
std::string foldedUnit(std::string_view text)
{
    std::string unit;
    for (std::size_t k = 0; k < text.size(); ++k) {
        const auto u = static_cast<unsigned char>(text[k]);
        if (u == 0xC2 && k + 1 < text.size() && static_cast<unsigned char>(text[k + 1]) == 0xB0) {
            unit += "deg";  // U+00B0 DEGREE SIGN
            ++k;
        } else if (u == 0xE2 && text.substr(k, 3) == "\xE2\x84\x89") {
            unit += "degf";  // U+2109 DEGREE FAHRENHEIT
            k += 2;
        } else if (u == 0xE2 && text.substr(k, 3) == "\xE2\x84\x83") {
            unit += "degc";  // U+2103 DEGREE CELSIUS
            k += 2;
        } else if (std::isspace(u) == 0) {
            unit.push_back(static_cast<char>(std::tolower(u)));
        }
    }
    return unit;
}

// What launch-monitor exports and connectors call the inputs, folded.
struct Alias {
    const char* folded;
    const char* input;
};
constexpr Alias aliases[] = {
    {"ballspd", "ballSpeed"},          {"ballvelocity", "ballSpeed"},
    {"launchangle", "launch"},         {"vla", "launch"},
    {"vlaunchangle", "launch"},        {"verticallaunchangle", "launch"},
    {"vertlaunchangle", "launch"},     {"launchvertical", "launch"},
    {"launchanglevertical", "launch"}, {"vlaunch", "launch"},
    {"hla", "direction"},              {"hlaunchangle", "direction"},
    {"horizontallaunchangle", "direction"}, {"horizlaunchangle", "direction"},
    {"launchdirection", "direction"},  {"launchhorizontal", "direction"},
    {"launchanglehorizontal", "direction"}, {"hlaunch", "direction"},
    {"azimuth", "direction"},          {"spin", "totalSpin"},
    {"spinrate", "totalSpin"},         {"ballspin", "totalSpin"},
    {"totalspinrate", "totalSpin"},    {"axis", "spinAxis"},
    {"spinaxisangle", "spinAxis"},     {"spintilt", "spinAxis"},
    {"backspinrate", "backSpin"},      {"sidespinrate", "sideSpin"},
    {"temp", "temperature"},           {"airtemperature", "temperature"},
    {"relativehumidity", "humidity"},  {"elevation", "altitude"},
};

// A stated unit of a quantity: the units system it belongs to (none for
// degrees, rpm and per cent, the same in both) and its size in that
// system's unit.
struct UnitSpelling {
    Quantity quantity;
    const char* folded;
    std::optional<Units> units;
    double scale;
};
constexpr double metresPerSecondPerKmh = 1.0 / 3.6;
const UnitSpelling unitSpellings[] = {
    {Quantity::speed, "mph", Units::imperial, 1.0},
    {Quantity::speed, "m/s", Units::metric, 1.0},
    {Quantity::speed, "mps", Units::metric, 1.0},
    {Quantity::speed, "km/h", Units::metric, metresPerSecondPerKmh},
    {Quantity::speed, "kmh", Units::metric, metresPerSecondPerKmh},
    {Quantity::speed, "kph", Units::metric, metresPerSecondPerKmh},
    {Quantity::angle, "deg", std::nullopt, 1.0},
    {Quantity::angle, "degree", std::nullopt, 1.0},
    {Quantity::angle, "degrees", std::nullopt, 1.0},
    {Quantity::spin, "rpm", std::nullopt, 1.0},
    {Quantity::temperature, "degf", Units::imperial, 1.0},
    {Quantity::temperature, "f", Units::imperial, 1.0},
    {Quantity::temperature, "fahrenheit", Units::imperial, 1.0},
    {Quantity::temperature, "degc", Units::metric, 1.0},
    {Quantity::temperature, "c", Units::metric, 1.0},
    {Quantity::temperature, "celsius", Units::metric, 1.0},
    {Quantity::pressure, "inhg", Units::imperial, 1.0},
    {Quantity::pressure, "hpa", Units::metric, 1.0},
    {Quantity::pressure, "mbar", Units::metric, 1.0},
    {Quantity::pressure, "mb", Units::metric, 1.0},
    {Quantity::percent, "%", std::nullopt, 1.0},
    {Quantity::altitude, "ft", Units::imperial, 1.0},
    {Quantity::altitude, "feet", Units::imperial, 1.0},
    {Quantity::altitude, "m", Units::metric, 1.0},
};

// The header without a unit at its end in brackets or parentheses, and the unit.
std::pair<std::string_view, std::string_view> splitUnit(std::string_view header)
{
    const auto last = header.find_last_not_of(" \t");
    if (last == std::string_view::npos || (header[last] != ')' && header[last] != ']')) {
        return {header, {}};
    }
    const char open = header[last] == ')' ? '(' : '[';
    const auto start = header.rfind(open, last);
    if (start == std::string_view::npos) {
        return {header, {}};
    }
    return {header.substr(0, start), header.substr(start + 1, last - start - 1)};
}

const InputDescriptor* inputFolded(const std::string& key)
{
    for (const InputDescriptor& d : inputDescriptors()) {
        if (key == folded(d.name)) {
            return &d;
        }
    }
    return nullptr;
}

InputColumn withUnit(const InputDescriptor* input, std::string_view header, std::string_view unit,
                     bool alias)
{
    InputColumn column;
    column.input = input;
    column.alias = alias;
    if (input == nullptr || unit.find_first_not_of(" \t") == std::string_view::npos ||
        input->quantity == Quantity::text) {
        return column;
    }
    const std::string spelled = foldedUnit(unit);
    std::string known;
    for (const UnitSpelling& u : unitSpellings) {
        if (u.quantity != input->quantity) {
            continue;
        }
        if (spelled == u.folded) {
            column.units = u.units;
            column.scale = u.scale;
            return column;
        }
        known += (known.empty() ? "" : ", ") + std::string(u.folded);
    }
    throw InvalidInput("column '" + std::string(header) + "': '" + std::string(unit) +
                       "' is not a unit of " + input->help + " (" + known + ")");
}

}  // namespace

InputColumn inputColumn(std::string_view header)
{
    const auto [name, unit] = splitUnit(header);
    const std::string key = folded(name);
    if (const InputDescriptor* own = inputFolded(key)) {
        return withUnit(own, header, unit, false);
    }
    for (const Alias& alias : aliases) {
        if (key == alias.folded) {
            return withUnit(findInput(alias.input), header, unit, true);
        }
    }
    return {};
}

InputColumn inputColumn(std::string_view header, std::span<const ColumnMapping> mapping)
{
    const auto [name, unit] = splitUnit(header);
    for (const ColumnMapping& map : mapping) {
        if (folded(map.header) != folded(header) && folded(map.header) != folded(name)) {
            continue;
        }
        const InputDescriptor* input = inputFolded(folded(map.input));
        if (input == nullptr) {
            throw InvalidInput("--columns " + map.header + "=" + map.input + ": '" + map.input +
                               "' is not an input");
        }
        return withUnit(input, header, unit, true);
    }
    return inputColumn(header);
}

void keepOneSpinForm(ShotInput& input)
{
    const bool backForm = input.backSpin || input.sideSpin;
    const bool totalForm = input.totalSpin || input.spinAxis;
    if (!backForm || !totalForm) {
        return;
    }
    if (input.totalSpin && (input.spinAxis || !input.backSpin)) {
        input.backSpin.reset();
        input.sideSpin.reset();
        if (!input.spinAxis) {
            input.spinAxis = 0.0;
        }
    } else {
        input.totalSpin.reset();
        input.spinAxis.reset();
        if (!input.sideSpin) {
            input.sideSpin = 0.0;
        }
    }
}

}  // namespace arcwell
