#include "commands/viewCommand.h"

#include <algorithm>
#include <exception>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "io/dataDirectory.h"
#include "io/csvShots.h"
#include "io/exitStatus.h"
#include "page/rangePage.h"
#include "page/rangeShot.h"
#include "commands/shotOptions.h"
#include "io/viewRows.h"
#include "commands/viewShot.h"

namespace arcwell::app {

namespace {

// For each club, the launch optimum at the club's average ball speed in the
// conditions of its first shot, with the optimiser's own ranges: the page's
// optimiser panel shows it beside the player's averages. The clubs' searches
// run on `jobs` threads.
nlohmann::ordered_json clubOptima(const std::vector<ViewRow>& rows,
                                  const std::vector<ViewOutcome>& outcomes, const Tables& tables,
                                  unsigned jobs)
{
    std::vector<std::string> clubs;  // in the order they first appear
    std::vector<std::vector<std::size_t>> members;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].club.empty() || !outcomes[i].result) {
            continue;
        }
        const auto at = std::find(clubs.begin(), clubs.end(), rows[i].club);
        const auto c = static_cast<std::size_t>(at - clubs.begin());
        if (at == clubs.end()) {
            clubs.push_back(rows[i].club);
            members.emplace_back();
        }
        members[c].push_back(i);
    }
    std::vector<nlohmann::ordered_json> found(clubs.size());
    forEachShot(
        clubs.size(), jobs,
        [&](std::size_t c, std::size_t) {
            double speed = 0.0;
            for (const std::size_t i : members[c]) {
                speed += rows[i].input->ballSpeed;
            }
            OptimizeRequest request;
            request.shot = *rows[members[c].front()].input;
            request.shot.ballSpeed = speed / static_cast<double>(members[c].size());
            request.shot.direction = 0.0;  // straight: the search is of launch and spin
            request.shot.precision = Precision::fast;
            try {
                const Optimum optimum = optimize(request, tables);
                found[c] =
                    rangeOptimumJson(clubs[c], request, optimum, resolve(optimum.input, tables));
            } catch (const std::exception&) {
                // a club whose average cannot be searched has no panel; its shots stand
            }
        },
        [](std::size_t) {});
    nlohmann::ordered_json optima = nlohmann::ordered_json::object();
    for (std::size_t c = 0; c < clubs.size(); ++c) {
        if (!found[c].is_null()) {
            optima[clubs[c]] = std::move(found[c]);
        }
    }
    return optima;
}

}  // namespace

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
    addJobsOption(*command, options.jobs);
    command
        ->add_option("--columns", options.columns,
                     "the inputs of CSV columns named otherwise: HEADER=INPUT,... (as batch)")
        ->type_name("MAP");
    addDataOption(*command, options.data);
    return command;
}

int runView(const ViewCommand& options, std::ostream& err)
{
    const std::vector<ViewRow> rows = readViewRows(options.input, columnMappingOf(options.columns));
    const Tables tables = loadTables(options.data);

    std::vector<ViewOutcome> outcomes(rows.size());
    const unsigned jobs = options.jobs;
    std::vector<Simulator> simulators;
    for (std::size_t k = threadsFor(rows.size(), jobs); k > 0; --k) {
        simulators.emplace_back(tables);
    }
    forEachShot(
        rows.size(), jobs,
        [&](std::size_t i, std::size_t thread) {
            outcomes[i] = runViewShot(rows[i], simulators[thread]);
        },
        [](std::size_t) {});

    nlohmann::ordered_json session =
        rangeSessionJson(std::filesystem::path(options.input).filename().string(), false);
    session["optima"] = clubOptima(rows, outcomes, tables, jobs);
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
        session["shots"].push_back(rangeShotJson({name, rows[i].club, rows[i].published, rows[i].clubData},
                                                 outcome.launch,
                                                 outcome.conditions, *outcome.result));
    }

    std::ofstream out(options.output, std::ios::binary | std::ios::trunc);
    if (!out) {
        throw InputError("cannot write " + options.output);
    }
    out << rangePage(session);
    out.flush();
    if (!out) {
        throw InputError("cannot write " + options.output);
    }
    return status;
}

}  // namespace arcwell::app
