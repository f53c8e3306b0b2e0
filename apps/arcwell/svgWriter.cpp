#include "svgWriter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

namespace arcwell::app {
namespace {

constexpr double width = 960.0;
constexpr double height = 720.0;
constexpr double plotLeft = 70.0;
constexpr double plotRight = 770.0;
constexpr double legendLeft = 795.0;

// Colours that stay apart for a whole bag of fourteen clubs, then repeat.
constexpr std::array<const char*, 14> palette{"#1f77b4", "#d62728", "#2ca02c", "#ff7f0e",
                                              "#9467bd", "#8c564b", "#e377c2", "#17becf",
                                              "#7f7f7f", "#bcbd22", "#000080", "#800000",
                                              "#008080", "#ff00ff"};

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

Axis niceAxis(double low, double high, double count)
{
    if (!(high > low)) {
        high = low + 1.0;
    }
    const double rough = (high - low) / count;
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    double step = power;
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
    std::snprintf(buffer, sizeof buffer, "%.*f", step < 1.0 ? 1 : 0, value == 0.0 ? 0.0 : value);
    return buffer;
}

struct Panel {
    const char* title;
    const char* verticalLabel;
    const char* group;
    double top;
    double bottom;
    Axis x;
    Axis y;
    bool yDown;  // larger values lower on the page
    const char* upperNote;
    const char* lowerNote;

    double px(double v) const
    {
        return plotLeft + (v - x.low) / (x.high - x.low) * (plotRight - plotLeft);
    }
    double py(double v) const
    {
        const double f = (v - y.low) / (y.high - y.low);
        return yDown ? top + f * (bottom - top) : bottom - f * (bottom - top);
    }
};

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
        out << "<text class=\"tick\" text-anchor=\"end\" x=\"" << number(plotLeft - 6) << "\" y=\""
            << number(p.py(v) + 4) << "\">" << tickLabel(v, p.y.step) << "</text>\n";
    }
    out << "<rect class=\"frame\" x=\"" << number(plotLeft) << "\" y=\"" << number(p.top)
        << "\" width=\"" << number(plotRight - plotLeft) << "\" height=\""
        << number(p.bottom - p.top) << "\"/>\n";
    out << "<text class=\"label\" text-anchor=\"middle\" x=\"" << number((plotLeft + plotRight) / 2)
        << "\" y=\"" << number(p.bottom + 34) << "\">downrange (yd)</text>\n";
    if (p.upperNote != nullptr) {
        out << "<text class=\"note\" text-anchor=\"end\" x=\"" << number(plotRight - 6) << "\" y=\""
            << number(p.top + 16) << "\">" << p.upperNote << "</text>\n";
        out << "<text class=\"note\" text-anchor=\"end\" x=\"" << number(plotRight - 6) << "\" y=\""
            << number(p.bottom - 8) << "\">" << p.lowerNote << "</text>\n";
    }
    const double middle = (p.top + p.bottom) / 2;
    out << "<text class=\"label\" text-anchor=\"middle\" transform=\"translate(" << number(18)
        << ' ' << number(middle) << ") rotate(-90)\">" << p.verticalLabel << "</text>\n";
}

void writeTrace(std::ostream& out, const Panel& p, const PlotTrace& t,
                const std::vector<double>& vertical, const char* colour)
{
    const std::size_t n = t.downrange.size();
    const std::size_t flightEnd = std::min(t.rollStart, n);
    out << "<path class=\"trace\" stroke=\"" << colour << "\" d=\"";
    for (std::size_t k = 0; k < flightEnd; ++k) {
        out << (k == 0 ? "M" : " L") << number(p.px(t.downrange[k])) << ' '
            << number(p.py(vertical[k]));
    }
    out << "\"/>\n";
    if (flightEnd < n) {
        // from the last landing, so that the roll joins the flight
        out << "<polyline class=\"roll\" stroke=\"" << colour << "\" points=\"";
        for (std::size_t k = flightEnd > 0 ? flightEnd - 1 : 0; k < n; ++k) {
            out << number(p.px(t.downrange[k])) << ',' << number(p.py(vertical[k])) << ' ';
        }
        out << "\"/>\n";
    }
    for (const std::size_t k : t.landings) {
        if (k < n) {
            out << "<circle class=\"landing\" stroke=\"" << colour << "\" cx=\""
                << number(p.px(t.downrange[k])) << "\" cy=\"" << number(p.py(vertical[k]))
                << "\" r=\"3.5\"/>\n";
        }
    }
    if (n > 0) {
        out << "<circle class=\"rest\" fill=\"" << colour << "\" cx=\""
            << number(p.px(t.downrange[n - 1])) << "\" cy=\"" << number(p.py(vertical[n - 1]))
            << "\" r=\"3.5\"/>\n";
    }
}

void writeLegend(std::ostream& out, const std::vector<PlotTrace>& traces)
{
    out << "<g class=\"legend\">\n";
    double y = 50.0;
    for (std::size_t s = 0; s < traces.size(); ++s) {
        const char* colour = palette[s % palette.size()];
        out << "<line class=\"key\" stroke=\"" << colour << "\" x1=\"" << number(legendLeft)
            << "\" y1=\"" << number(y) << "\" x2=\"" << number(legendLeft + 24) << "\" y2=\""
            << number(y) << "\"/>\n";
        out << "<text class=\"name\" x=\"" << number(legendLeft + 32) << "\" y=\"" << number(y + 4)
            << "\">" << xmlEscape(traces[s].name) << "</text>\n";
        y += 20.0;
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
    out << "</g>\n";
}

}  // namespace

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
                escaped += c;
            }
        }
    }
    return escaped;
}

void writeSvg(std::ostream& out, const std::vector<PlotTrace>& traces)
{
    double xLow = 0.0, xHigh = 0.0, zLow = 0.0, zHigh = 0.0, side = 5.0;
    for (const PlotTrace& t : traces) {
        for (std::size_t k = 0; k < t.downrange.size(); ++k) {
            xLow = std::min(xLow, t.downrange[k]);
            xHigh = std::max(xHigh, t.downrange[k]);
            zLow = std::min(zLow, t.height[k]);
            zHigh = std::max(zHigh, t.height[k]);
            side = std::max(side, std::fabs(t.offline[k]));
        }
    }
    // a landing may round to a hair below the ground: no axis below zero for that
    if (zLow > -0.05) {
        zLow = 0.0;
    }
    const Axis x = niceAxis(xLow, xHigh, 10.0);
    const Panel sideView{
        "Side view", "height (yd)", "side-view", 50.0, 330.0, x, niceAxis(zLow, zHigh, 5.0),
        false,       nullptr,       nullptr};
    const Panel topView{"Top view",
                        "offline (yd, right +)",
                        "top-view",
                        410.0,
                        660.0,
                        x,
                        niceAxis(-side, side, 6.0),
                        true,
                        "left of the line",
                        "right of the line"};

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
        << ".roll { stroke-dasharray: 6 4; }\n"
        << ".landing { fill: white; stroke-width: 1.5; }\n"
        << "</style>\n"
        << "<rect x=\"0\" y=\"0\" width=\"" << number(width) << "\" height=\"" << number(height)
        << "\" fill=\"white\"/>\n";
    for (const Panel* panel : {&sideView, &topView}) {
        out << "<g class=\"" << panel->group << "\">\n";
        writeAxes(out, *panel);
        for (std::size_t s = 0; s < traces.size(); ++s) {
            const PlotTrace& t = traces[s];
            writeTrace(out, *panel, t, panel == &sideView ? t.height : t.offline,
                       palette[s % palette.size()]);
        }
        out << "</g>\n";
    }
    writeLegend(out, traces);
    out << "</svg>\n";
}

}  // namespace arcwell::app
