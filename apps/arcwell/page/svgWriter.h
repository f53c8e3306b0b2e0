// A plot of shots as a self-contained SVG: the side view (height against
// downrange) above the top view (offline against downrange, right of the
// target line downwards, as seen from above with the golfer on the left,
// scaled to the shots' spread), both in the shots' units (yards or metres) and
// sharing the downrange axis.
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
    // Distances in the unit handed to writeSvg (yd | m).
    std::vector<double> downrange;
    std::vector<double> offline;  // right positive
    std::vector<double> height;
    std::vector<std::size_t> landings;
    std::size_t rollStart = 0;  // first sample of the roll, size() for none
    double carry = 0.0;
    double total = 0.0;
    double apexDownrange = 0.0;
    std::optional<double> publishedCarry;
    std::optional<double> publishedApex;
    std::size_t style = 0;  // shots of one club share a style, as on the range page
};

// `conditions`: lines of text naming the conditions of the shots; `unit`:
// of every distance, as the labels write it ("yd", "m").
void writeSvg(std::ostream& out, const std::vector<PlotTrace>& traces,
              const std::vector<std::string>& conditions, std::string_view unit);

// Text safe inside an element or an attribute.
std::string xmlEscape(std::string_view text);

}  // namespace arcwell::app
