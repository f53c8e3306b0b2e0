// `arcwell plot`: the side and top views of one shot (the shot flags) or of
// every row of a CSV file, as an SVG file. The CSV's published-carry and
// published-apex columns (yd), where present, are marked on the side view.
//
// Exit status as for a batch: rows that fail are left out of the plot with a
// message naming their line, and make the status 2 (malformed) or 1 (out of
// range); no file is written when no shot is left to draw.
#pragma once

#include <ostream>
#include <string>

#include <CLI/App.hpp>

#include "io/shotInput.h"

namespace arcwell::app {

struct PlotCommand {
    ShotInput input;
    std::string csv;     // --csv, empty for the shot flags
    std::string output;  // -o
    std::string data;
};

CLI::App* addPlotCommand(CLI::App& app, PlotCommand& options);

// The exit status; throws InputError when nothing can be plotted at all.
// `out` takes the SVG for -o - (standard output).
int runPlot(const PlotCommand& options, std::ostream& out, std::ostream& err);

}  // namespace arcwell::app
