#include "summaryText.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace arcwell::app {
namespace {

std::string fixed(double value, int decimals)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    std::string text = buffer;
    // a value that rounds to zero reads as 0, never as -0
    if (text.front() == '-' && text.find_first_not_of("-0.") == std::string::npos) {
        text.erase(0, 1);
    }
    return text;
}

// Right positive, and said in words so that nobody has to remember the sign.
std::string offline(double yards)
{
    const std::string text = fixed(yards, 1);
    if (text == "0.0") {
        return "offline 0.0 yd";
    }
    return "offline " + std::string(yards > 0.0 ? "+" : "") + text + " yd (" +
           (yards > 0.0 ? "right" : "left") + ")";
}

std::string wind(const Conditions& c)
{
    if (c.windSpeed == 0.0) {
        return "none";
    }
    std::string text = fixed(c.windSpeed, 1) + " mph from " + fixed(c.windFrom, 0) + " deg";
    const double from = std::fmod(std::fmod(c.windFrom, 360.0) + 360.0, 360.0);
    const char* words[] = {"into the face", "from the right", "from behind", "from the left"};
    for (int k = 0; k < 4; ++k) {
        if (from == 90.0 * k) {
            text += std::string(" (") + words[k] + ")";
        }
    }
    return text;
}

void line(std::ostream& out, const char* label, const std::string& text)
{
    char head[32];
    std::snprintf(head, sizeof head, "%-13s", label);
    out << head << text << '\n';
}

}  // namespace

void writeSummaryText(std::ostream& out, const ResolvedShot& inputs, const Shot& shot,
                      const std::filesystem::path& data)
{
    const Launch& l = inputs.launch;
    const Conditions& c = inputs.conditions;
    const Summary& s = shot.summary;

    line(out, "Launch",
         fixed(l.ballSpeed, 1) + " mph, " + fixed(l.launchAngle, 1) + " deg up, " + "direction " +
             fixed(l.direction, 1) + " deg");
    line(out, "Spin", fixed(l.backSpin, 0) + " rpm back, " + fixed(l.sideSpin, 0) + " rpm side");
    line(out, "Conditions",
         fixed(c.temperature, 1) + " F, " + fixed(c.pressure, 2) + " inHg, " +
             fixed(c.humidity, 0) + " % humidity, " + fixed(c.altitude, 0) +
             " ft altitude, latitude " + fixed(c.latitude, 1) + " deg");
    line(out, "Wind", wind(c));
    line(out, "Surface", std::to_string(c.surface));
    line(out, "Data", data.string());
    out << '\n';
    line(out, "Carry", fixed(s.carryDist, 1) + " yd, " + offline(s.carryOff));
    line(out, "Total", fixed(s.totalDist, 1) + " yd, " + offline(s.totalOff));
    line(out, "Apex", fixed(s.apexHt, 1) + " yd high, " + fixed(s.apexX, 1) + " yd downrange");
    line(out, "Landing",
         fixed(s.landAng, 1) + " deg, " + fixed(s.landSpd, 1) + " mph, " + fixed(s.landSpin, 0) +
             " rpm");
    line(out, "Flight time", fixed(s.landTime, 2) + " s");
    line(out, "Hops", fixed(s.nHops, 0) + ", over " + fixed(s.bounceDist, 1) + " yd");
    line(out, "Roll", fixed(s.rollDist, 1) + " yd");
}

}  // namespace arcwell::app
