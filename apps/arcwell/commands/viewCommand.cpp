#include "commands/viewCommand.h"

#include <algorithm>
#include <fstream>
#include <vector>

#include "io/dataDirectory.h"
#include "io/exitStatus.h"
#include "io/replacingFile.h"
#include "commands/parallelRows.h"
#include "page/rangePage.h"
#include "page/rangeShot.h"
#include "commands/shotOptions.h"
#include "io/viewRows.h"
#include "commands/viewShot.h"

namespace arcwell::app {

CLI::App* addViewCommand(CLI::App& app, ViewCommand& options)
{
    CLI::App* command = app.add_subcommand(
        "view", "Write a range session as one HTML page: shots in 3D, their numbers, gapping");
    command
        ->add_option("input", options.input,
                     "a batch CSV (inputs or results, optional name and club columns) or a "
                     "JSON Lines file of inputs or results")
        ->required()
        ->type_name("IN.csv|IN.jsonl");
    command->add_option("-o,--output", options.output, "the HTML file to write")
        ->required()
        ->type_name("FILE.html");
    command->add_option("--jobs", options.jobs, "threads to use (default: all cores)")
        ->check(CLI::PositiveNumber)
        ->type_name("N");
    addDataOption(*command, options.data);
    return command;
}

int runView(const ViewCommand& options, std::ostream& err)
{
    const std::vector<ViewRow> rows = readViewRows(options.input);
    const Tables tables = loadTables(options.data);

    // Each shot becomes its page text as soon as it is done, a piece of rows
    // at a time: the results and paths of all rows are never held at once,
    // only what the page itself says.
    constexpr std::size_t rowsPerPiece = 1024;
    std::vector<std::string> shots;
    std::vector<std::string> errors;
    const unsigned jobs = options.jobs == 0 ? allCores() : options.jobs;
    std::vector<Simulator> simulators;
    for (std::size_t k = threadsFor(std::min(rows.size(), rowsPerPiece), jobs); k > 0; --k) {
        simulators.emplace_back(tables);
    }
    int status = exitOk;
    std::vector<ViewOutcome> outcomes;
    for (std::size_t first = 0; first < rows.size(); first += rowsPerPiece) {
        const std::size_t count = std::min(rowsPerPiece, rows.size() - first);
        outcomes.assign(count, ViewOutcome{});
        forEachIndex(
            count, static_cast<unsigned>(simulators.size()),
            [&](std::size_t i, std::size_t thread) {
                outcomes[i] = runViewShot(rows[first + i], simulators[thread]);
            },
            [](std::size_t) {});
        for (std::size_t k = 0; k < count; ++k) {
            const std::size_t i = first + k;
            const ViewOutcome& outcome = outcomes[k];
            if (!outcome.result) {
                err << "arcwell view: " << options.input << ": " << outcome.error << '\n';
                errors.push_back(nlohmann::ordered_json(outcome.error)
                                     .dump(-1, ' ', false,
                                           nlohmann::ordered_json::error_handler_t::replace));
                status = std::max(status, outcome.status);
                continue;
            }
            const std::string name =
                rows[i].name.empty() ? "shot " + std::to_string(i + 1) : rows[i].name;
            shots.push_back(rangeShotJson({name, rows[i].club}, outcome.launch,
                                          outcome.conditions, *outcome.result)
                                .dump(-1, ' ', false,
                                      nlohmann::ordered_json::error_handler_t::replace));
        }
    }
    outcomes.clear();

    ReplacingFile out(options.output);
    writeRangePage(out.stream(),
                   rangeSessionJson(std::filesystem::path(options.input).filename().string(), false),
                   shots, errors);
    out.commit();
    return status;
}

}  // namespace arcwell::app
