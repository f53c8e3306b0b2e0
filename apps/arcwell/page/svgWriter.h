// A plot of shots as a self-contained SVG: the side view (height against
// downrange) above the top view (offline against downrange, right of the
// target line downwards, as seen from above with the golfer on the left,
// scaled to the shots' spread), both in yards and sharing the downrange axis.
// Each shot is one path per view through its flight and hops, with a circle
// at every landing, its roll broad and pale, a dot where it comes to rest,
// and its name, carry and total in the legend; published carry and apex
// values, where given, are marked beside the simulated ones. The palette is
// the one of the range page: colour-blind-safe colours, then dashed.
#pragma once

#include <cstddef>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace arcwell::app {

struct PlotTrace {
    std::string name;
    std::vector<double> downrange;  // yd
    std::vector<double> offline;    // yd, right positive
    std::vector<double> height;     // yd
    std::vector<std::size_t> landings;
    std::size_t rollStart = 0;  // first sample of the roll, size() for none
    double carry = 0.0;         // yd
    double total = 0.0;         // yd
    double apexDownrange = 0.0; // yd
    std::optional<double> publishedCarry;  // yd
    std::optional<double> publishedApex;   // yd
    std::size_t style = 0;  // shots of one club share a style, as on the range page
};

// `conditions`: lines of text naming the conditions of the shots.
void writeSvg(std::ostream& out, const std::vector<PlotTrace>& traces,
              const std::vector<std::string>& conditions);

// Text safe inside an element or an attribute.
std::string xmlEscape(std::string_view text);

}  // namespace arcwell::app
