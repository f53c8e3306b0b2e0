#include "commands/plotCommand.h"

#include <algorithm>
#include <stdexcept>
#include <cstdio>
#include <fstream>
#include <optional>
#include <vector>

#include "io/csvReader.h"
#include "io/csvShots.h"
#include "io/dataDirectory.h"
#include "io/exitStatus.h"
#include "io/replacingFile.h"
#include "io/numberText.h"
#include "commands/shotOptions.h"
#include "commands/shotRun.h"
#include "page/svgWriter.h"

namespace arcwell::app {
namespace {

std::string numberText(double value)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", value);
    return buffer;
}

// One line per condition, in the plot's units: its value, or the range of
// its values when the shots differ.
std::vector<std::string> conditionLines(const std::vector<Conditions>& all, Units units)
{
    std::vector<std::string> lines;
    const auto line = [&](const char* what, const char* unit, auto value) {
        double low = value(all.front()), high = low;
        for (const Conditions& c : all) {
            low = std::min(low, value(c));
            high = std::max(high, value(c));
        }
        lines.push_back(std::string(what) + " " + numberText(low) +
                        (high > low ? " to " + numberText(high) : "") + (*unit ? " " : "") + unit);
    };
    for (const InputDescriptor& d : inputDescriptors()) {
        if (d.condition != nullptr) {
            line(d.flag, unitName(d.quantity, units),
                 [&](const Conditions& c) { return fromImperial(d.quantity, units, c.*d.condition); });
        }
    }
    line("surface", "", [](const Conditions& c) { return static_cast<double>(c.surface); });
    return lines;
}

// The model's path and results, drawn in `units`: the first shot's, which a
// shot given in the other units is converted to.
PlotTrace traceOf(const std::string& name, const Result& result, Units units)
{
    const auto in = [&](double value) {
        return result.units == units
                   ? value
                   : fromImperial(Quantity::distance, units,
                                  toImperial(Quantity::distance, result.units, value));
    };
    const auto all = [&](const std::vector<double>& values) {
        std::vector<double> out(values.size());
        std::transform(values.begin(), values.end(), out.begin(), in);
        return out;
    };
    const ResultPath& path = result.path;
    PlotTrace trace;
    trace.name = name;
    trace.downrange = all(path.x);
    trace.height = all(path.z);
    trace.offline = all(path.y);
    const PathLandings phases = landingsOf(path);
    trace.landings = phases.landings;
    trace.rollStart = phases.rollStart;
    trace.carry = in(result.carry);
    trace.total = in(result.total);
    trace.apexDownrange = in(result.apexDistance);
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
    command->add_option("-o,--output", options.output, "the SVG file to write; - for standard output")
        ->required()
        ->type_name("FILE.svg");
    addDataOption(*command, options.data);
    return command;
}

int runPlot(const PlotCommand& options, std::ostream& standardOutput, std::ostream& err)
{
    std::vector<PlotTrace> traces;
    std::vector<Conditions> conditions;
    std::optional<Units> units;  // of the plot: the first shot's
    int status = exitOk;
    if (options.csv.empty()) {
        // one shot fails as `shot` does: its errors and notices are thrown
        const ResolvedShot shot = resolveShot(options.input, "--");
        const Tables tables = loadTables(options.data);
        try {
            units = shot.input.units;
            traces.push_back(traceOf("shot 1", simulate(shot.input, tables), *units));
            conditions.push_back(resolve(shot.input, tables).conditions);
        } catch (const Error&) {
            rethrowModelError();
        }
    } else {
        if (options.input.any()) {
            throw InputError("--csv and the shot flags exclude each other");
        }
        const std::vector<CsvShot> rows = shotsOf(readCsvFile(options.csv), options.csv);
        Simulator simulator(loadTables(options.data));
        std::vector<std::string> clubs;  // in the order they first appear
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const ShotOutcome outcome = runCsvShot(rows[i], simulator, true);
            if (!outcome.shot) {
                err << "arcwell plot: " << options.csv << ": " << outcome.error << '\n';
                status = std::max(status, outcome.status);
                continue;
            }
            const Result& result = *outcome.result;
            units = units.value_or(result.units);
            PlotTrace& trace = traces.emplace_back(
                traceOf(rows[i].name.empty() ? "shot " + std::to_string(i + 1) : rows[i].name,
                        result, *units));
            trace.publishedCarry = publishedValue(rows[i], "carry");
            trace.publishedApex = publishedValue(rows[i], "apex");
            const std::string club = noteOf(rows[i], "club");
            const auto known = std::find(clubs.begin(), clubs.end(), club);
            trace.style = club.empty() ? traces.size() - 1
                                       : static_cast<std::size_t>(known - clubs.begin());
            if (!club.empty() && known == clubs.end()) {
                clubs.push_back(club);
            }
            conditions.push_back(resolve(rows[i].shot->input, simulator.tables()).conditions);
        }
    }
    if (traces.empty()) {
        err << "arcwell plot: no shot to draw; " << options.output << " not written\n";
        return status;
    }

    // "-" for standard output; a file is written as every output is
    if (options.output == "-") {
        writeSvg(standardOutput, traces, conditionLines(conditions, *units),
                 unitName(Quantity::distance, *units));
        standardOutput.flush();
        if (!standardOutput) {
            throw std::runtime_error("cannot write standard output");
        }
    } else {
        ReplacingFile out(options.output);
        writeSvg(out.stream(), traces, conditionLines(conditions, *units),
                 unitName(Quantity::distance, *units));
        out.commit();
    }
    return status;
}

}  // namespace arcwell::app
