/*
 * Searches for the launch and spin that send the ball farthest and prints the optimum as text or
 * JSON. addOptimizeCommand() binds the flags to an OptimizeCommand; runOptimize() has requestOf()
 * turn that into an OptimizeRequest, loads the tables, runs the search and reports. Bad flags are
 * thus refused before any data is loaded. An optimum that misses the windows is still printed, and
 * only the exit status tells it apart.
 */
#include "commands/optimizeCommand.h"

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "arcwell/optimize.hpp"
#include "commands/shotOptions.h"
#include "io/dataDirectory.h"
#include "io/exitStatus.h"
#include "io/optimumReport.h"

namespace arcwell::app {
namespace {

// A LOW HIGH pair as given, or the request's own default.
void setRange(Interval& range, const std::vector<double>& given)
{
    // Any size but two means that the flag was not given, and the range keeps the value it had in
    // the request.
    if (given.size() == 2) {
        range = {given[0], given[1]};
    }
}

// Unlike a range, a window has no default: without the flag it stays empty and sets no condition.
std::optional<Interval> window(const std::vector<double>& given)
{
    if (given.size() != 2) {
        return std::nullopt;
    }
    return Interval{given[0], given[1]};
}

OptimizeRequest requestOf(const OptimizeCommand& options)
{
    OptimizeRequest request;
    // A copy, so that the launch filled in below does not reach the caller's options.
    ShotInput flags = options.input;
    flags[Field::launch] = 0.0;  // the optimiser's; resolveShot() asks for one
    request.shot = resolveShot(flags, "--").input;
    // The user's text is checked, not the resolved value, because after resolving, a default
    // precision could no longer be told from one asked for. A search takes many shots, so the fast
    // one is used unless the flag was given.
    if (!options.input.texts[static_cast<std::size_t>(Field::precision)]) {
        request.shot.precision = Precision::fast;
    }
    const std::optional<Objective> objective = findObjective(options.objective);
    if (!objective) {
        throw InputError("--objective must be carry or total, not " + options.objective);
    }
    request.objective = *objective;
    setRange(request.launch, options.launch);
    setRange(request.spin, options.spin);
    request.landingAngle = window(options.landingAngle);
    request.apexHeight = window(options.apexHeight);
    request.targetOffline = options.targetOffline;
    setRange(request.spinAxis, options.spinAxis);
    request.maxShots = options.maxShots;
    return request;
}

CLI::Option* addRange(CLI::App& command, const std::string& name, std::vector<double>& values,
                      const std::string& help)
{
    // Two values are required, given either as separate words or joined by a comma: "2000 6000"
    // and "2000,6000" both fill the vector with 2000 and 6000. setRange() and window() depend on
    // that size.
    return command.add_option(name, values, help)
        ->expected(2)
        ->delimiter(',')
        ->type_name("LOW HIGH")
        ->group("Search");
}

}  // namespace

CLI::App* addOptimizeCommand(CLI::App& app, OptimizeCommand& options)
{
    CLI::App* command = app.add_subcommand(
        "optimize",
        "Find the launch angle and spin that carry (or roll) farthest at a ball speed, within "
        "the ranges and windows given");
    const Field kept[] = {Field::ballSpeed, Field::direction};
    addConditionOptions(*command, options.input, "Ball and conditions", kept);
    // The option must already have been added by addConditionOptions(), since get_option() throws
    // for an unknown name. The search works at a given ball speed, so it has to be stated.
    command->get_option("--ball-speed")->required();
    command->add_option("--objective", options.objective, "carry or total (default carry)")
        ->type_name("carry|total")
        ->group("Search");
    addRange(*command, "--launch-range", options.launch, "launch angles to search, deg (default 4 30)");
    addRange(*command, "--spin-range", options.spin,
             "spins to search, rpm: back spin, or total spin with --target-offline (default 1000 "
             "10000)");
    addRange(*command, "--landing-angle", options.landingAngle,
             "a window the landing angle must lie in, deg");
    addRange(*command, "--apex", options.apexHeight,
             "a window the apex height must lie in, yd|m");
    command
        ->add_option("--target-offline", options.targetOffline,
                     "fit the spin axis too, so that the ball lands (carry) or stops (total) this "
                     "far right of the target line, yd|m (0: on the line)")
        ->type_name("OFFLINE")
        ->group("Search");
    addRange(*command, "--spin-axis-range", options.spinAxis,
             "spin axes to search with --target-offline, deg (default -30 30)");
    command->add_option("--max-shots", options.maxShots, "shots the search may take (default 400)")
        ->type_name("N")
        ->group("Search");
    command->add_flag("--json", options.json,
                      "print the optimum as JSON: its shot as `arcwell shot --json` gives it, with "
                      "the ranges, the bounds it lies on and its neighbourhood");
    addDataOption(*command, options.data);
    command->footer(
        "The search is NLopt's DIRECT-L over launch and spin, then COBYLA from the best shot\n"
        "found, in the fast precision unless --precision says otherwise. The report gives what\n"
        "1 deg and 200 rpm either way cost, and says when the optimum lies on a range's end or a\n"
        "window's edge: past it the shot would go farther.\n"
        "Exit status: 0 done; 1 no shot tried met the windows (the nearest miss is printed);\n"
        "2 bad input.");
    return command;
}

int runOptimize(const OptimizeCommand& options, std::ostream& out)
{
    const OptimizeRequest request = requestOf(options);
    const std::filesystem::path data = findDataDirectory(options.data);
    const Tables tables = loadTables(data);
    Optimum optimum;
    // Both exceptions of the optimiser become InputError, so the caller sees a refused request in
    // the same form as a bad flag.
    try {
        optimum = optimize(request, tables);
    } catch (const InvalidInput& error) {
        throw InputError(error.what());
    } catch (const OutOfRange& error) {
        throw InputError(error.what());
    }
    if (options.json) {
        out << optimumJson(request, optimum, data).dump(2) << '\n';
    } else {
        writeOptimumText(out, request, optimum);
    }
    // Flushed before the check, so that a failure to write buffered text is not missed and
    // reported as success.
    out.flush();
    if (!out) {
        throw std::runtime_error(std::string("cannot write the output: ") + std::strerror(errno));
    }
    // A search that ran but met no window ends with status 1, which lets scripts tell the nearest
    // miss from a usable optimum.
    return optimum.feasible ? exitOk : exitShotFailed;
}

}  // namespace arcwell::app
