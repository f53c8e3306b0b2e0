#include "commands/shotCommand.h"

#include <cmath>
#include <limits>

#include "io/dataDirectory.h"
#include "io/exitStatus.h"
#include "io/jsonShot.h"
#include "io/pathWriter.h"
#include "commands/printShot.h"
#include "commands/shotOptions.h"

namespace arcwell::app {

namespace {

// The flags as the model's input; launch values not given are NaN, so that
// a text that does not give them either is told apart from a zero.
arcwell::ShotInput flagsInput(app::ShotInput flags)
{
    constexpr double missing = std::numeric_limits<double>::quiet_NaN();
    for (const Field launch : {Field::ballSpeed, Field::launch}) {
        if (!flags[launch]) {
            flags[launch] = missing;
        }
    }
    return resolveShot(flags, "--").input;
}

// The shot on the options' data, printed; the model's refusal is bad input,
// its message after `prefix`.
void simulateAndPrint(const ShotCommand& options, const ResolvedShot& inputs,
                      const std::string& prefix, std::ostream& out)
{
    if (!options.path.empty() && options.path != "-") {
        pathFormatOf(options.path);  // a bad name fails before the shot
    }
    const std::filesystem::path data = findDataDirectory(options.data);
    const Tables tables = loadTables(data);
    Result result;
    try {
        result = simulate(inputs.input, tables);
    } catch (const Error&) {
        rethrowModelError(prefix);
    }
    printShot(options, inputs, result, data, out);
}

// `arcwell shot --input FILE`: the shot of the JSON in FILE over the flags
// given, printed as `arcwell shot` prints one.
void runJsonShot(const ShotCommand& options, std::ostream& out)
{
    const std::string source = options.inputFile == "-" ? "stdin" : options.inputFile;
    const arcwell::ShotInput input =
        shotFromJson(readTextInput(options.inputFile), source, flagsInput(options.input));
    if (std::isnan(input.ballSpeed)) {
        throw InputError(source + ": missing ball_speed (or BallData.Speed)");
    }
    if (std::isnan(input.launch)) {
        throw InputError(source + ": missing launch (or BallData.VLA)");
    }
    // Printed as the flags' shot is, so that both read alike.
    const ResolvedShot inputs{input, input.totalSpin.has_value() || input.spinAxis.has_value()};
    simulateAndPrint(options, inputs, source + ": ", out);
}

}  // namespace

CLI::App* addShotCommand(CLI::App& app, ShotCommand& options)
{
    CLI::App* command = app.add_subcommand(
        "shot", "Simulate one shot and print its carry, total, apex, landing, hops and roll");
    addShotOptions(*command, options.input, "Shot");
    addDataOption(*command, options.data);
    command->add_flag("--json", options.json,
                      "print the inputs and the result as JSON, with their units and the "
                      "schema version, numbers exact");
    command->add_flag("--raw", options.raw,
                      "with --json: the 37 core values too, under their own names (\"raw\")");
    command
        ->add_option("--path", options.path,
                     "write the whole path, every sample, to FILE.csv or FILE.json; - for "
                     "standard output in place of the summary (CSV, JSON with --json)")
        ->type_name("FILE");
    command
        ->add_option("--input", options.inputFile,
                     "the shot as JSON (an Open Connect message, or the inputs by name: "
                     "{\"ball_speed\": 167, ...}); - for standard input; flags given too are "
                     "the defaults it overrides")
        ->type_name("FILE");
    command->footer(
        "Spin: --back-spin [--side-spin], or --total-spin with --spin-axis.\n"
        "Air: --pressure (station), or --sea-level-pressure, or neither for the standard\n"
        "atmosphere at --altitude. Units: imperial (mph, yd, ft, deg F, inHg) unless\n"
        "--units metric (m/s, m, m, deg C, hPa). Offline values are right positive.\n"
        "Exit status: 0 done; 2 a value outside its limits or other bad input; 1 the shot\n"
        "failed or the output could not be written.");
    return command;
}

void runShot(const ShotCommand& options, std::ostream& out)
{
    if (!options.inputFile.empty()) {
        runJsonShot(options, out);
        return;
    }
    simulateAndPrint(options, resolveShot(options.input, "--"), "", out);
}

}  // namespace arcwell::app
