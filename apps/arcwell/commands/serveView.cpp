#include "commands/serveView.h"

#include <string>
#include <system_error>

#include "io/dataDirectory.h"
#include "io/exitStatus.h"
#include "page/rangeShot.h"
#include "io/viewRows.h"
#include "commands/viewShot.h"

namespace arcwell::app {

void addServeViewOptions(CLI::App& serve, ServeView& view)
{
    serve.add_flag("--view", view.enabled,
                   "also serve the range page on 127.0.0.1, each shot appearing as it is simulated");
    serve.add_option_function<std::uint16_t>(
            "--view-port",
            [&view](const std::uint16_t& port) {
                view.port = port;
                view.enabled = true;
            },
            "the range page's port (implies --view; default: any free port)")
        ->type_name("N");
    serve.add_option("--view-history", view.history,
                     "shots the range page keeps, the latest (default " +
                         std::to_string(ViewLimits{}.history) + ")")
        ->check(CLI::PositiveNumber)
        ->type_name("N");
}

int runServeWithView(const ServeCommand& options, const ServeView& view, std::ostream& out,
                     std::ostream& err)
{
    const Tables tables = loadTables(options.data);
    std::unique_ptr<ViewServer> server;
    try {
        ViewLimits limits;
        limits.history = view.history;
        server = std::make_unique<ViewServer>(view.port, "arcwell serve", limits);
    } catch (const std::system_error& error) {
        throw InputError("cannot serve the range view on 127.0.0.1:" + std::to_string(view.port) +
                         ": " + error.code().message());
    }
    err << "arcwell serve: range view on http://127.0.0.1:" << server->port() << "/" << std::endl;
    return runServe(options, out, err, {rangeViewObserver(*server, tables)});
}

ShotObserver rangeViewObserver(ViewServer& server, const Tables& tables)
{
    // observers are called one at a time: one simulator does
    auto simulator = std::make_shared<Simulator>(tables);
    auto count = std::make_shared<std::size_t>(0);
    return [&server, simulator, count](const std::string& line, const std::string& device) {
        const ViewRow row = viewRowOf(line, ++*count);
        std::string name = row.name.empty() ? "shot " + std::to_string(*count) : row.name;
        if (!device.empty()) {
            name += " (" + device + ")";
        }
        const ViewOutcome outcome = runViewShot(row, *simulator);
        if (outcome.result) {
            server.publish(
                rangeShotJson({name, "", {}, row.clubData}, outcome.launch, outcome.conditions, *outcome.result));
        } else {
            server.publishError(name + ": " + outcome.error);
        }
    };
}

}  // namespace arcwell::app
