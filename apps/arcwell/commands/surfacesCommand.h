// `arcwell surfaces`: the surfaces of the ground table, by id and name, as
// --surface and the surface column take them.
#pragma once

#include <ostream>
#include <string>

#include <CLI/App.hpp>

namespace arcwell::app {

struct SurfacesCommand {
    std::string data;
};

CLI::App* addSurfacesCommand(CLI::App& app, SurfacesCommand& options);

// Throws InputError when the data cannot be loaded, std::runtime_error when
// `out` cannot be written.
void runSurfaces(const SurfacesCommand& options, std::ostream& out);

}  // namespace arcwell::app
