// `arcwell shot`: one shot, a readable summary or JSON, optionally its path.
#pragma once

#include <ostream>
#include <string>

#include <CLI/App.hpp>

#include "io/shotInput.h"

namespace arcwell::app {

struct ShotCommand {
    ShotInput input;
    std::string data;  // --data, empty for the default places
    bool json = false;
    bool raw = false;  // --raw: the 37 core values too
    std::string path;  // --path, empty for none
    std::string inputFile;  // --input, a JSON shot ("-" for standard input); empty for none
};

CLI::App* addShotCommand(CLI::App& app, ShotCommand& options);

// Throws InputError for bad input (a value outside its limits included),
// arcwell::Error when the shot cannot be simulated, std::runtime_error when
// `out` cannot be written.
void runShot(const ShotCommand& options, std::ostream& out);

}  // namespace arcwell::app
