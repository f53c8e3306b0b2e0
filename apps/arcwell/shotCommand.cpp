#include "shotCommand.h"

#include "dataDirectory.h"
#include "jsonShot.h"
#include "pathWriter.h"
#include "shotJson.h"
#include "shotOptions.h"
#include "summaryText.h"

namespace arcwell::app {

CLI::App* addShotCommand(CLI::App& app, ShotCommand& options)
{
    CLI::App* command = app.add_subcommand(
        "shot", "Simulate one shot and print its carry, total, apex, landing, hops and roll");
    addShotOptions(*command, options.input, "Shot");
    addDataOption(*command, options.data);
    command->add_flag("--json", options.json,
                      "print the inputs and every summary value as JSON, numbers exact");
    command
        ->add_option("--path", options.path,
                     "write the whole path, every sample, to FILE.csv or FILE.json")
        ->type_name("FILE");
    command
        ->add_option("--input", options.inputFile,
                     "the shot as JSON (an Open Connect message, or the inputs by name: "
                     "{\"ball_speed\": 167, ...}); - for standard input; flags given too are "
                     "the defaults it overrides")
        ->type_name("FILE");
    command->footer("Spin: --back-spin [--side-spin], or --total-spin [--spin-axis].\n"
                    "Distances in yd, offline right positive.");
    return command;
}

void runShot(const ShotCommand& options, std::ostream& out)
{
    if (!options.inputFile.empty()) {
        runJsonShot(options, out);
        return;
    }
    const ResolvedShot inputs = resolveShot(options.input, "--");
    std::optional<PathFormat> pathFormat;
    if (!options.path.empty()) {
        pathFormat = pathFormatOf(options.path);
    }
    const std::filesystem::path data = findDataDirectory(options.data);
    const Tables tables = loadTables(data);
    requireSurface(tables, inputs.conditions.surface, "--surface");
    const Shot shot = simulate(inputs.launch, inputs.conditions, tables);
    if (pathFormat) {
        writePathFile(options.path, *pathFormat, shot.path);
    }
    if (options.json) {
        out << shotJson(inputs, options.input, shot, data).dump(2) << '\n';
    } else {
        writeSummaryText(out, inputs, shot, data);
    }
}

}  // namespace arcwell::app
