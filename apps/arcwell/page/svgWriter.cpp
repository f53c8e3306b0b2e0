/*
 * Draws a set of shots as one standalone SVG: a side view above a top view, with a legend and the
 * conditions to their right. writeSvg() first scans all traces for their extent and builds the
 * axes, then each Panel maps data to page coordinates while the axes and traces are written, and
 * the legend comes last. Both panels share one downrange axis, so a point in one lies straight
 * above the same point in the other. Colours and dashes come from a trace's style number alone,
 * which keeps panels and legend in agreement.
 */
#include "page/svgWriter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

namespace arcwell::app {
namespace {

// Page coordinates in SVG units. Both plots span 70 to 770 and the legend starts at 795, which
// leaves it 205 units of width.
constexpr double width = 1000.0;
constexpr double minHeight = 720.0;
constexpr double plotLeft = 70.0;
constexpr double plotRight = 770.0;
constexpr double legendLeft = 795.0;

// Okabe-Ito's colours, apart under the common colour-vision deficiencies,
// solid, then dashed, then dotted: 24 shots before a style repeats. The
// range page uses the same.
constexpr std::array<const char*, 8> palette{"#0072B2", "#E69F00", "#009E73", "#D55E00",
                                             "#56B4E9", "#CC79A7", "#000000", "#F0E442"};
constexpr std::array<const char*, 3> dashes{"", "6 3", "2 2"};

// Both pointers refer to the string literals in the tables above, so a Style can be copied freely
// and owns nothing.
struct Style {
    const char* colour;
    const char* dash;
};

// The colour changes with every shot and the dash after each full round of colours. Shot 10 gets
// colour 10 % 8 = 2 and dash 10 / 8 = 1, the first dashed pattern; shot 24 looks like shot 0
// again.
Style styleOf(std::size_t shot)
{
    return {palette[shot % palette.size()], dashes[(shot / palette.size()) % dashes.size()]};
}

// A solid line gets no attribute at all, and the leading space lets the result follow another
// attribute directly.
std::string dashAttribute(const Style& style)
{
    return *style.dash == '\0' ? "" : std::string(" stroke-dasharray=\"") + style.dash + "\"";
}

// One decimal, for the distances people read in the legend; coordinates go through number() with
// two.
std::string distance(double value)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.1f", value);
    return buffer;
}

std::string number(double value)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f", value);
    return buffer;
}

// Ticks at 1, 2 or 5 times a power of ten, about `count` of them.
struct Axis {
    double low = 0.0;
    double high = 1.0;
    double step = 1.0;
};

// Picks the smallest step of the 1-2-5 series that is at least range / count, then widens both
// ends to multiples of it. For 0 to 283 with count 10 the rough step is 28.3 and the power 10, so
// 10 and 20 are too small and 50 is taken, giving an axis from 0 to 300.
Axis niceAxis(double low, double high, double count)
{
    // Written as a negation so that a NaN also lands here. An empty range gets a width of 1, which
    // keeps the logarithm below finite and the divisors in px() and py() above zero.
    if (!(high > low)) {
        high = low + 1.0;
    }
    const double rough = (high - low) / count;
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    double step = power;
    // The rough step is below ten times the power, so the factor 10 ends the search at the latest.
    for (const double factor : {1.0, 2.0, 5.0, 10.0}) {
        step = factor * power;
        if (step >= rough) {
            break;
        }
    }
    return {std::floor(low / step) * step, std::ceil(high / step) * step, step};
}

// Counted, not accumulated, so that the last tick is not lost to rounding.
std::vector<double> ticks(const Axis& axis)
{
    // The ends are multiples of the step, so the quotient is whole up to rounding error and lround
    // removes that: 300 / 50 gives 6 intervals and 7 ticks.
    const auto count = static_cast<int>(std::lround((axis.high - axis.low) / axis.step));
    std::vector<double> values;
    for (int k = 0; k <= count; ++k) {
        values.push_back(axis.low + k * axis.step);
    }
    return values;
}

std::string tickLabel(double value, double step)
{
    char buffer[32];
    // Negative zero compares equal to 0.0 and is replaced, since printf would label it "-0".
    std::snprintf(buffer, sizeof buffer, "%.*f", step < 1.0 ? 1 : 0, value == 0.0 ? 0.0 : value);
    return buffer;
}

// One plot: where it sits on the page, its two axes and its texts. px() and py() are the only way
// from data to page coordinates, so grid, traces and marks cannot drift apart.
struct Panel {
    const char* title;
    std::string verticalLabel;
    const char* group;
    double top;
    double bottom;
    Axis x;
    Axis y;
    bool yDown;  // larger values lower on the page
    // Null here means that neither note is drawn; if this one is set, lowerNote has to be set too,
    // as it is written without a test of its own.
    const char* upperNote;
    const char* lowerNote;
    std::string unit;  // of every distance: "yd" or "m"

    double px(double v) const
    {
        // Linear from the axis ends to the plot's edges: on an axis from 0 to 300, 150 lies at 70
        // + 0.5 * 700 = 420.
        return plotLeft + (v - x.low) / (x.high - x.low) * (plotRight - plotLeft);
    }
    double py(double v) const
    {
        const double f = (v - y.low) / (y.high - y.low);
        // SVG's y grows downwards, so heights are measured up from the bottom: in a panel from 50
        // to 330 with an axis from 0 to 40, a height of 20 lies at 190. With yDown the larger
        // values come out lower instead.
        return yDown ? top + f * (bottom - top) : bottom - f * (bottom - top);
    }
};

// Has to run before the traces of the same panel, because SVG paints in document order and the
// grid would otherwise cover them.
void writeAxes(std::ostream& out, const Panel& p)
{
    out << "<text class=\"title\" x=\"" << number(plotLeft) << "\" y=\"" << number(p.top - 10)
        << "\">" << p.title << "</text>\n";
    for (const double v : ticks(p.x)) {
        const std::string x = number(p.px(v));
        out << "<line class=\"grid\" x1=\"" << x << "\" y1=\"" << number(p.top) << "\" x2=\"" << x
            << "\" y2=\"" << number(p.bottom) << "\"/>\n";
        out << "<text class=\"tick\" text-anchor=\"middle\" x=\"" << x << "\" y=\""
            << number(p.bottom + 16) << "\">" << tickLabel(v, p.x.step) << "</text>\n";
    }
    for (const double v : ticks(p.y)) {
        const std::string y = number(p.py(v));
        out << "<line class=\"grid\" x1=\"" << number(plotLeft) << "\" y1=\"" << y << "\" x2=\""
            << number(plotRight) << "\" y2=\"" << y << "\"/>\n";
        // The 4 extra units lower the text's baseline so that the label looks centred on its grid
        // line.
        out << "<text class=\"tick\" text-anchor=\"end\" x=\"" << number(plotLeft - 6) << "\" y=\""
            << number(p.py(v) + 4) << "\">" << tickLabel(v, p.y.step) << "</text>\n";
    }
    out << "<rect class=\"frame\" x=\"" << number(plotLeft) << "\" y=\"" << number(p.top)
        << "\" width=\"" << number(plotRight - plotLeft) << "\" height=\""
        << number(p.bottom - p.top) << "\"/>\n";
    out << "<text class=\"label\" text-anchor=\"middle\" x=\"" << number((plotLeft + plotRight) / 2)
        << "\" y=\"" << number(p.bottom + 34) << "\">downrange (" << p.unit << ")</text>\n";
    if (p.upperNote != nullptr) {
        out << "<text class=\"note\" text-anchor=\"end\" x=\"" << number(plotRight - 6) << "\" y=\""
            << number(p.top + 16) << "\">" << p.upperNote << "</text>\n";
        out << "<text class=\"note\" text-anchor=\"end\" x=\"" << number(plotRight - 6) << "\" y=\""
            << number(p.bottom - 8) << "\">" << p.lowerNote << "</text>\n";
    }
    const double middle = (p.top + p.bottom) / 2;
    // The text is placed at the origin, turned to read upwards and then moved to the panel's
    // middle; a transform list applies its rightmost entry first.
    out << "<text class=\"label\" text-anchor=\"middle\" transform=\"translate(" << number(18)
        << ' ' << number(middle) << ") rotate(-90)\">" << p.verticalLabel << "</text>\n";
}

// Draws one shot in one panel. `vertical` is the trace's height or its offline distance and must
// have an entry for each downrange sample, as both are read with the same index.
void writeTrace(std::ostream& out, const Panel& p, const PlotTrace& t,
                const std::vector<double>& vertical, const Style& style, bool sideView)
{
    const char* colour = style.colour;
    const std::size_t n = t.downrange.size();
    // Clamped because a roll start at or beyond the end means a shot without a roll; all its
    // samples then belong to the flight.
    const std::size_t flightEnd = std::min(t.rollStart, n);
    out << "<path class=\"trace\" fill=\"none\" stroke=\"" << colour << "\"" << dashAttribute(style) << " d=\"";
    for (std::size_t k = 0; k < flightEnd; ++k) {
        out << (k == 0 ? "M" : " L") << number(p.px(t.downrange[k])) << ' '
            << number(p.py(vertical[k]));
    }
    out << "\"/>\n";
    if (flightEnd < n) {
        // from the last landing, so that the roll joins the flight
        out << "<polyline class=\"roll\" fill=\"none\" stroke=\"" << colour << "\" points=\"";
        // With a roll starting at sample 40 of 60, the polyline begins at sample 39. A path that
        // is all roll has no earlier sample and begins at 0.
        for (std::size_t k = flightEnd > 0 ? flightEnd - 1 : 0; k < n; ++k) {
            out << number(p.px(t.downrange[k])) << ',' << number(p.py(vertical[k])) << ' ';
        }
        out << "\"/>\n";
    }
    for (const std::size_t k : t.landings) {
        // An index outside the path is skipped rather than read past the end of the vectors.
        if (k < n) {
            out << "<circle class=\"landing\" stroke=\"" << colour << "\" cx=\""
                << number(p.px(t.downrange[k])) << "\" cy=\"" << number(p.py(vertical[k]))
                << "\" r=\"3.5\"/>\n";
        }
    }
    if (n > 0) {
        // Drawn after the lines and landing circles, so the final position stays visible when they
        // coincide.
        out << "<circle class=\"rest\" fill=\"" << colour << "\" cx=\""
            << number(p.px(t.downrange[n - 1])) << "\" cy=\"" << number(p.py(vertical[n - 1]))
            << "\" r=\"3.5\"/>\n";
    }
    // The published values are a distance along the ground and a height, neither of which has an
    // offline position to show in the top view.
    if (!sideView) {
        return;
    }
    if (t.publishedCarry) {
        const double x = p.px(*t.publishedCarry);
        // The carry is marked on the ground line, as a diagonal cross centred at height zero.
        const double y = p.py(0.0);
        out << "<path class=\"published\" fill=\"none\" stroke=\"" << colour << "\" d=\"M" << number(x - 5) << ' '
            << number(y - 5) << " L" << number(x + 5) << ' ' << number(y + 5) << " M"
            << number(x - 5) << ' ' << number(y + 5) << " L" << number(x + 5) << ' '
            << number(y - 5) << "\"/>\n";
    }
    if (t.publishedApex) {
        // A published apex has only a height, so its upright cross is placed at the downrange
        // distance of the simulated apex, where the two heights can be compared directly.
        const double x = p.px(t.apexDownrange);
        const double y = p.py(*t.publishedApex);
        out << "<path class=\"published\" fill=\"none\" stroke=\"" << colour << "\" d=\"M" << number(x - 8) << ' '
            << number(y) << " L" << number(x + 8) << ' ' << number(y) << " M" << number(x) << ' '
            << number(y - 4) << " L" << number(x) << ' ' << number(y + 4) << "\"/>\n";
    }
}

// Must follow the steps writeLegend() takes, or long legends run off the page. The rows for
// published marks are counted even when absent, and 20 units remain below the last line. With 20
// traces and 6 conditions it gives 50 + 640 + 14 + 100 + 30 + 108 = 942, which exceeds minHeight
// and makes the page taller.
double legendHeight(const std::vector<PlotTrace>& traces, const std::vector<std::string>& conditions)
{
    return 50.0 + 32.0 * static_cast<double>(traces.size()) + 14.0 + 5 * 20.0 + 30.0 +
           18.0 * static_cast<double>(conditions.size());
}

// `y` is a cursor that moves down the page: 32 units for each trace with its two lines of text, 20
// for each symbol and 18 for each condition. A change to these steps needs the same change in
// legendHeight().
void writeLegend(std::ostream& out, const std::vector<PlotTrace>& traces,
                 const std::vector<std::string>& conditions, std::string_view unit)
{
    out << "<g class=\"legend\">\n";
    double y = 50.0;
    bool published = false;
    for (std::size_t s = 0; s < traces.size(); ++s) {
        // Looked up by the trace's own style number, not by its position in the list, as the
        // panels do.
        const Style style = styleOf(traces[s].style);
        out << "<line class=\"key\" stroke=\"" << style.colour << "\"" << dashAttribute(style)
            << " x1=\"" << number(legendLeft) << "\" y1=\"" << number(y) << "\" x2=\""
            << number(legendLeft + 24) << "\" y2=\"" << number(y) << "\"/>\n";
        out << "<text class=\"name\" x=\"" << number(legendLeft + 32) << "\" y=\"" << number(y + 4)
            << "\">" << xmlEscape(traces[s].name) << "</text>\n";
        out << "<text class=\"numbers\" x=\"" << number(legendLeft + 32) << "\" y=\""
            << number(y + 18) << "\">carry " << distance(traces[s].carry) << ", total "
            << distance(traces[s].total) << ' ' << unit << "</text>\n";
        // One trace with either published value is enough to bring in the explanation of both
        // marks further down.
        published = published || traces[s].publishedCarry || traces[s].publishedApex;
        y += 32.0;
    }
    y += 14.0;
    out << "<circle class=\"landing\" stroke=\"#333\" cx=\"" << number(legendLeft + 12)
        << "\" cy=\"" << number(y) << "\" r=\"3.5\"/>\n<text x=\"" << number(legendLeft + 32)
        << "\" y=\"" << number(y + 4) << "\">landing</text>\n";
    y += 20.0;
    out << "<line class=\"roll\" stroke=\"#333\" x1=\"" << number(legendLeft) << "\" y1=\""
        << number(y) << "\" x2=\"" << number(legendLeft + 24) << "\" y2=\"" << number(y)
        << "\"/>\n<text x=\"" << number(legendLeft + 32) << "\" y=\"" << number(y + 4)
        << "\">roll</text>\n";
    y += 20.0;
    out << "<circle class=\"rest\" fill=\"#333\" cx=\"" << number(legendLeft + 12) << "\" cy=\""
        << number(y) << "\" r=\"3.5\"/>\n<text x=\"" << number(legendLeft + 32) << "\" y=\""
        << number(y + 4) << "\">at rest</text>\n";
    if (published) {
        y += 20.0;
        out << "<path class=\"published\" fill=\"none\" stroke=\"#333\" d=\"M" << number(legendLeft + 7) << ' '
            << number(y - 5) << " L" << number(legendLeft + 17) << ' ' << number(y + 5) << " M"
            << number(legendLeft + 7) << ' ' << number(y + 5) << " L" << number(legendLeft + 17)
            << ' ' << number(y - 5) << "\"/>\n<text x=\"" << number(legendLeft + 32) << "\" y=\""
            << number(y + 4) << "\">published carry</text>\n";
        y += 20.0;
        out << "<path class=\"published\" fill=\"none\" stroke=\"#333\" d=\"M" << number(legendLeft + 4) << ' '
            << number(y) << " L" << number(legendLeft + 20) << ' ' << number(y) << " M"
            << number(legendLeft + 12) << ' ' << number(y - 4) << " L" << number(legendLeft + 12)
            << ' ' << number(y + 4) << "\"/>\n<text x=\"" << number(legendLeft + 32) << "\" y=\""
            << number(y + 4) << "\">published apex</text>\n";
    }
    y += 30.0;
    out << "<text class=\"title\" x=\"" << number(legendLeft) << "\" y=\"" << number(y)
        << "\">Conditions</text>\n";
    for (const std::string& line : conditions) {
        y += 18.0;
        // Conditions and trace names are arbitrary text, so both are escaped before they go into
        // the markup.
        out << "<text class=\"condition\" x=\"" << number(legendLeft) << "\" y=\"" << number(y)
            << "\">" << xmlEscape(line) << "</text>\n";
    }
    out << "</g>\n";
}

}  // namespace

// Works through the text once, character by character, so the ampersands it inserts are not
// escaped again: "A<B & C" becomes "A&lt;B &amp; C". Quotes are covered as well, so the result
// also fits inside an attribute value.
std::string xmlEscape(std::string_view text)
{
    std::string escaped;
    for (const char c : text) {
        switch (c) {
        case '&':
            escaped += "&amp;";
            break;
        case '<':
            escaped += "&lt;";
            break;
        case '>':
            escaped += "&gt;";
            break;
        case '"':
            escaped += "&quot;";
            break;
        case '\'':
            escaped += "&apos;";
            break;
        default:
            // control characters other than tab and line ends are not allowed in XML 1.0
            if (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n' && c != '\r') {
                escaped += ' ';
            } else {
                // The cast to unsigned matters here: bytes of UTF-8 sequences are negative where
                // char is signed, and would otherwise pass for control characters and turn into
                // spaces.
                escaped += c;
            }
        }
    }
    return escaped;
}

// Needs two passes over the traces, since the axes must be known before the first point can be
// placed. In each trace, height and offline need at least as many entries as downrange. An empty
// list still gives a valid page with default axes.
void writeSvg(std::ostream& out, const std::vector<PlotTrace>& traces,
              const std::vector<std::string>& conditions, std::string_view unit)
{
    const double height = std::max(minHeight, legendHeight(traces, conditions));
    // Starting from zero keeps the origin on every axis, and a side of 5 stops a nearly straight
    // shot from being blown up to full height in the top view.
    double xLow = 0.0, xHigh = 0.0, zLow = 0.0, zHigh = 0.0, side = 5.0;
    for (const PlotTrace& t : traces) {
        for (std::size_t k = 0; k < t.downrange.size(); ++k) {
            xLow = std::min(xLow, t.downrange[k]);
            xHigh = std::max(xHigh, t.downrange[k]);
            zLow = std::min(zLow, t.height[k]);
            zHigh = std::max(zHigh, t.height[k]);
            // The absolute value makes the top view symmetric, with the line of zero offline in
            // its middle.
            side = std::max(side, std::fabs(t.offline[k]));
        }
        if (t.publishedCarry) {
            // Published marks widen the axes too; a mark beyond the simulated path would otherwise
            // lie outside the frame.
            xHigh = std::max(xHigh, *t.publishedCarry);
        }
        if (t.publishedApex) {
            zHigh = std::max(zHigh, *t.publishedApex);
        }
    }
    // a landing may round to a hair below the ground: no axis below zero for that
    if (zLow > -0.05) {
        // Even -0.003 would round down to a whole step below zero in niceAxis() and add an empty
        // band under the ground.
        zLow = 0.0;
    }
    const Axis x = niceAxis(xLow, xHigh, 10.0);
    const std::string u(unit);
    const Panel sideView{"Side view", "height (" + u + ")", "side-view", 50.0, 330.0, x,
                         niceAxis(zLow, zHigh, 5.0), false, nullptr, nullptr, u};
    // With the smallest side of 5, niceAxis(-5, 5, 6) has a rough step of 1.67, takes 2 and widens
    // the axis to -6 to 6. yDown puts positive values, right of the line, in the lower half, where
    // lowerNote names them.
    const Panel topView{"Top view",
                        "offline (" + u + ", right +)",
                        "top-view",
                        410.0,
                        660.0,
                        x,
                        niceAxis(-side, side, 6.0),
                        true,
                        "left of the line",
                        "right of the line",
                        u};

    // The order of the style rules matters: .roll comes after the shared rule for traces and keys,
    // and so its width of 4 replaces the 1.8 given there.
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" << number(width)
        << "\" height=\"" << number(height) << "\" viewBox=\"0 0 " << number(width) << ' '
        << number(height) << "\">\n"
        << "<style>\n"
        << "text { font-family: sans-serif; font-size: 12px; fill: #222; }\n"
        << ".title { font-size: 14px; font-weight: bold; }\n"
        << ".note { font-style: italic; fill: #777; }\n"
        << ".grid { stroke: #e4e4e4; stroke-width: 1; }\n"
        << ".frame { fill: none; stroke: #555; stroke-width: 1; }\n"
        << ".trace, .roll, .key { fill: none; stroke-width: 1.8; }\n"
        << ".roll { stroke-width: 4; stroke-opacity: 0.4; }\n"
        << ".published { fill: none; stroke-width: 2; }\n"
        << ".numbers, .condition { font-size: 11px; fill: #555; }\n"
        << ".landing { fill: white; stroke-width: 1.5; }\n"
        << "</style>\n"
        << "<rect x=\"0\" y=\"0\" width=\"" << number(width) << "\" height=\"" << number(height)
        << "\" fill=\"white\"/>\n";
    for (const Panel* panel : {&sideView, &topView}) {
        out << "<g class=\"" << panel->group << "\">\n";
        writeAxes(out, *panel);
        for (std::size_t s = 0; s < traces.size(); ++s) {
            const PlotTrace& t = traces[s];
            // Comparing addresses tells which panel is being drawn, and that decides both the
            // vertical data and whether published marks appear.
            writeTrace(out, *panel, t, panel == &sideView ? t.height : t.offline, styleOf(t.style),
                       panel == &sideView);
        }
        out << "</g>\n";
    }
    writeLegend(out, traces, conditions, unit);
    out << "</svg>\n";
}

}  // namespace arcwell::app
