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

    std::vector<ViewOutcome> outcomes(rows.size());
    const unsigned jobs = options.jobs == 0 ? allCores() : options.jobs;
    std::vector<Simulator> simulators;
    for (std::size_t k = threadsFor(rows.size(), jobs); k > 0; --k) {
        simulators.emplace_back(tables);
    }
    forEachIndex(
        rows.size(), jobs,
        [&](std::size_t i, std::size_t thread) {
            outcomes[i] = runViewShot(rows[i], simulators[thread]);
        },
        [](std::size_t) {});

    nlohmann::ordered_json session =
        rangeSessionJson(std::filesystem::path(options.input).filename().string(), false);
    int status = exitOk;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const ViewOutcome& outcome = outcomes[i];
        if (!outcome.result) {
            err << "arcwell view: " << options.input << ": " << outcome.error << '\n';
            session["errors"].push_back(outcome.error);
            status = std::max(status, outcome.status);
            continue;
        }
        const std::string name =
            rows[i].name.empty() ? "shot " + std::to_string(i + 1) : rows[i].name;
        session["shots"].push_back(rangeShotJson({name, rows[i].club}, outcome.launch,
                                                 outcome.conditions, *outcome.result));
    }

    ReplacingFile out(options.output);
    out.stream() << rangePage(session);
    out.commit();
    return status;
}

}  // namespace arcwell::app
