#include "plotCommand.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <vector>

#include "csvReader.h"
#include "csvShots.h"
#include "dataDirectory.h"
#include "exitStatus.h"
#include "pathPhases.h"
#include "shotOptions.h"
#include "shotRun.h"
#include "svgWriter.h"

namespace arcwell::app {
namespace {

PlotTrace traceOf(const std::string& name, const Shot& shot)
{
    const Path& path = shot.path;
    PlotTrace trace;
    trace.name = name;
    trace.downrange = path.x;
    trace.height = path.z;
    trace.offline.reserve(path.size());
    for (const double y : path.y) {
        trace.offline.push_back(-y);  // the path's y is to the left
    }
    const PathPhases phases = pathPhases(path, shot.summary.nHops);
    trace.landings = phases.landings;
    trace.rollStart = phases.rollStart;
    return trace;
}

}  // namespace

CLI::App* addPlotCommand(CLI::App& app, PlotCommand& options)
{
    CLI::App* command = app.add_subcommand(
        "plot", "Draw the side and top views of one shot or of a CSV file's shots as SVG");
    addShotOptions(*command, options.input, "Shot (without --csv)");
    command
        ->add_option("--csv", options.csv,
                     "plot every row of this file (columns as for batch, optional name)")
        ->type_name("IN.csv");
    command->add_option("-o,--output", options.output, "the SVG file to write")
        ->required()
        ->type_name("FILE.svg");
    addDataOption(*command, options.data);
    return command;
}

int runPlot(const PlotCommand& options, std::ostream& err)
{
    std::vector<PlotTrace> traces;
    int status = exitOk;
    if (options.csv.empty()) {
        // one shot fails as `shot` does: its errors and notices are thrown
        const ResolvedShot shot = resolveShot(options.input, "--");
        const Tables tables = loadTables(options.data);
        try {
            traces.push_back(traceOf("shot 1", simulate(shot.input, tables).raw));
        } catch (const Error&) {
            rethrowModelError();
        }
    } else {
        if (options.input.any()) {
            throw InputError("--csv and the shot flags exclude each other");
        }
        const std::vector<CsvShot> rows = shotsOf(readCsvFile(options.csv), options.csv);
        Simulator simulator(loadTables(options.data));
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const ShotOutcome outcome = runCsvShot(rows[i], simulator, true);
            if (!outcome.shot) {
                err << "arcwell plot: " << options.csv << ": " << outcome.error << '\n';
                status = std::max(status, outcome.status);
                continue;
            }
            traces.push_back(
                traceOf(rows[i].name.empty() ? "shot " + std::to_string(i + 1) : rows[i].name,
                        *outcome.shot));
        }
    }
    if (traces.empty()) {
        err << "arcwell plot: no shot to draw; " << options.output << " not written\n";
        return status;
    }

    std::ofstream out(options.output, std::ios::binary | std::ios::trunc);
    if (!out) {
        throw InputError("cannot write " + options.output);
    }
    writeSvg(out, traces);
    out.flush();
    if (!out) {
        throw InputError("cannot write " + options.output);
    }
    return status;
}

}  // namespace arcwell::app
