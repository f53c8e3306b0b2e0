#include "commands/surfacesCommand.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "io/dataDirectory.h"
#include "commands/shotOptions.h"

namespace arcwell::app {

CLI::App* addSurfacesCommand(CLI::App& app, SurfacesCommand& options)
{
    CLI::App* command =
        app.add_subcommand("surfaces", "List the surfaces a shot can land on, by id and name");
    addDataOption(*command, options.data);
    return command;
}

void runSurfaces(const SurfacesCommand& options, std::ostream& out)
{
    const Tables tables = loadTables(options.data);
    std::size_t width = 4;
    for (const Surface& s : tables.surfaceList()) {
        width = std::max(width, s.name.size());
    }
    const auto padded = [width](std::string text) {
        text.resize(width, ' ');
        return text;
    };
    out << "id  " << padded("name") << "  description\n";
    for (const Surface& s : tables.surfaceList()) {
        std::string id = std::to_string(s.id);
        id.resize(std::max<std::size_t>(id.size(), 2), ' ');
        out << id << "  " << padded(s.name) << "  " << s.description << '\n';
    }
    out.flush();
    if (!out) {
        throw std::runtime_error(std::string("cannot write the output: ") + std::strerror(errno));
    }
}

}  // namespace arcwell::app
