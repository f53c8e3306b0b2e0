#include "io/summaryText.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <string>

namespace arcwell::app {

std::string fixed(double value, int decimals)
{
    if (std::isnan(value)) {
        return "nan";
    }
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    std::string text = buffer;
    // a value that rounds to zero reads as 0, never as -0
    if (text.front() == '-' && text.find_first_not_of("-0.") == std::string::npos) {
        text.erase(0, 1);
    }
    return text;
}

std::string capitalised(const char* label)
{
    std::string text = label;
    if (!text.empty()) {
        text.front() = static_cast<char>(std::toupper(static_cast<unsigned char>(text.front())));
    }
    return text;
}

namespace {

// Right positive, and said in words so that nobody has to remember the sign.
std::string signedSide(double value, int decimals, const std::string& unit)
{
    const std::string text = fixed(value, decimals);
    if (text.find_first_not_of("0.") == std::string::npos) {
        return text + " " + unit;
    }
    return std::string(value > 0.0 ? "+" : "") + text + " " + unit + " (" +
           (value > 0.0 ? "right" : "left") + ")";
}

// The fields the lines of the conditions above already give.
bool shownWithTheConditions(const ResultField& field)
{
    const std::string keyword = field.keyword;
    return keyword == "station_pressure" || keyword == "air_density" || keyword == "surface_id";
}

std::string wind(double speed, double from, const std::string& unit)
{
    if (speed == 0.0) {
        return "none";
    }
    std::string text = fixed(speed, 1) + " " + unit + " from " + fixed(from, 0) + " deg";
    const double turned = std::fmod(std::fmod(from, 360.0) + 360.0, 360.0);
    const char* words[] = {"into the face", "from the right", "from behind", "from the left"};
    for (int k = 0; k < 4; ++k) {
        if (turned == 90.0 * k) {
            text += std::string(" (") + words[k] + ")";
        }
    }
    return text;
}

std::string pressureSource(PressureSource source)
{
    switch (source) {
    case PressureSource::station:
        return "station pressure, as given";
    case PressureSource::seaLevel:
        return "station pressure, from the sea-level pressure given";
    case PressureSource::standardAtmosphere:
        break;
    }
    return "station pressure of the standard atmosphere at the altitude";
}

void line(std::ostream& out, const char* label, const std::string& text)
{
    char head[32];
    std::snprintf(head, sizeof head, "%-15s", label);
    out << head << text << '\n';
}

}  // namespace

void writeSummaryText(std::ostream& out, const ResolvedShot& inputs, const Result& r,
                      const std::filesystem::path& data)
{
    const Units u = r.units;
    const std::string speed = unitName(Quantity::speed, u);
    const std::string pressure = unitName(Quantity::pressure, u);
    const arcwell::ShotInput& in = inputs.input;

    line(out, "Launch",
         fixed(in.ballSpeed, 1) + " " + speed + ", " + fixed(in.launch, 1) + " deg up, " +
             "direction " + fixed(in.direction, 1) + " deg");
    if (inputs.spinAxisForm) {
        line(out, "Spin",
             fixed(*in.totalSpin, 0) + " rpm total, axis " + fixed(*in.spinAxis, 1) + " deg (" +
                 fixed(r.backSpin, 0) + " rpm back, " + fixed(r.sideSpin, 0) +
                 " rpm side)");
    } else {
        line(out, "Spin",
             fixed(r.backSpin, 0) + " rpm back, " + fixed(r.sideSpin, 0) +
                 " rpm side");
    }
    line(out, "Air",
         fixed(r.temperature, 1) + " " + unitName(Quantity::temperature, u) + ", " +
             fixed(r.humidity, 0) + " % humidity, density " + fixed(r.airDensity, 3) +
             " kg/m^3");
    line(out, "Pressure",
         fixed(r.stationPressure, u == Units::metric ? 1 : 2) + " " + pressure + " (" +
             pressureSource(r.pressureSource) + ")");
    line(out, "Site",
         "altitude " + fixed(r.altitude, 0) + " " + unitName(Quantity::altitude, u) +
             ", latitude " + fixed(r.latitude, 1) + " deg");
    line(out, "Wind", wind(r.windSpeed, r.windFrom, speed));
    line(out, "Surface", r.surfaceName + " (" + std::to_string(r.surfaceId) + ")");
    line(out, "Precision", precisionName(r.precision));
    line(out, "Data", data.string());
    out << '\n';
    for (const ResultField& field : resultFields()) {
        if (shownWithTheConditions(field)) {
            continue;
        }
        const std::string label = capitalised(field.label);
        const std::string unit = field.quantity == Quantity::count ? ""
                                                                   : unitName(field.quantity, u);
        const double value = field.value(r);
        std::string text = field.rightPositive ? signedSide(value, field.decimals, unit)
                                               : fixed(value, field.decimals) +
                                                     (unit.empty() ? "" : " " + unit);
        line(out, label.c_str(), text);
    }
}

}  // namespace arcwell::app
