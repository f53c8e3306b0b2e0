// `arcwell optimize`: the launch angle and spin (and, for a target line, the
// spin axis) that carry the ball farthest, or bring it to rest farthest, at a
// ball speed in the conditions given, within a fitter's ranges and windows.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <CLI/App.hpp>

#include "io/shotInput.h"

namespace arcwell::app {

struct OptimizeCommand {
    ShotInput input;  // the ball speed, the direction and the conditions
    std::string objective = "carry";
    std::vector<double> launch;        // LOW HIGH, empty for the default
    std::vector<double> spin;
    std::vector<double> landingAngle;  // empty: no window
    std::vector<double> apexHeight;
    std::optional<double> targetOffline;
    std::vector<double> spinAxis;
    int maxShots = 400;
    bool json = false;
    std::string data;
};

CLI::App* addOptimizeCommand(CLI::App& app, OptimizeCommand& options);

// Exit status: 0 done (on a bound or not), 1 when no shot met the windows;
// throws InputError for bad input.
int runOptimize(const OptimizeCommand& options, std::ostream& out);

}  // namespace arcwell::app
