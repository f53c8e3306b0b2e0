#include "serveView.h"

#include <string>
#include <system_error>

#include "dataDirectory.h"
#include "exitStatus.h"
#include "jsonShot.h"
#include "rangeShot.h"
#include "shotRun.h"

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
}

int runServeWithView(const ServeCommand& options, const ServeView& view, std::ostream& out,
                     std::ostream& err)
{
    const Tables tables = loadTables(options.data);
    std::unique_ptr<ViewServer> server;
    try {
        server = std::make_unique<ViewServer>(view.port, "arcwell serve");
    } catch (const std::system_error& error) {
        throw InputError("cannot serve the range view on 127.0.0.1:" + std::to_string(view.port) +
                         ": " + error.code().message());
    }
    err << "arcwell serve: range view on http://127.0.0.1:" << server->port() << "/" << std::endl;
    return runServe(options, out, err, {rangeViewObserver(*server, tables)});
}

ShotObserver rangeViewObserver(ViewServer& server, const Tables& tables)
{
    return [&server, &tables](const nlohmann::ordered_json& shot) {
        std::string name = "shot";
        if (shot.contains("shot_number")) {
            const auto& number = shot["shot_number"];
            name += " " + (number.is_string() ? number.get<std::string>() : number.dump());
        }
        if (shot.contains("device") && shot["device"].is_string() &&
            !shot["device"].get<std::string>().empty()) {
            name += " (" + shot["device"].get<std::string>() + ")";
        }
        try {
            const arcwell::ShotInput input =
                shotFromJson(shot.at("inputs").dump(), "served shot", arcwell::ShotInput{});
            const ResolvedInput resolved = resolve(input, tables);
            const Result result = simulate(input, tables);
            server.publish(rangeShotJson({name, ""}, resolved.launch, resolved.conditions, result));
        } catch (const std::exception& error) {
            server.publishError(name + ": " + oneLine(error.what()));
        }
    };
}

}  // namespace arcwell::app
