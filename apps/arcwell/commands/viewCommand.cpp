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
#include "io/replacingFile.h"
#include "page/rangePage.h"
#include "page/rangeShot.h"
#include "page/whatIfPage.h"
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
                                  const std::vector<char>& simulated, const Tables& tables,
                                  unsigned jobs)
{
    std::vector<std::string> clubs;  // in the order they first appear
    std::vector<std::vector<std::size_t>> members;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].club.empty() || simulated[i] == 0) {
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
    command->add_flag("--what-if", options.whatIf,
                      "add a what-if panel that simulates in the page itself (WebAssembly, no "
                      "server, no network): change a shot's launch, wind, altitude or surface "
                      "and see its flight");
    addDataOption(*command, options.data);
    return command;
}

int runView(const ViewCommand& options, std::ostream& err)
{
    if (options.whatIf && !whatIfAvailable()) {
        throw InputError("--what-if: this arcwell was built without the WebAssembly module "
                         "(install emscripten, as tools/deps.sh does, and build again)");
    }
    const std::vector<ViewRow> rows = readViewRows(options.input, columnMappingOf(options.columns));
    const Tables tables = loadTables(options.data);

    // Each shot becomes its page text as soon as it is done, a piece of rows
    // at a time: the results and paths of all rows are never held at once,
    // only what the page itself says. A result with its whole path is about
    // 100 kB: a piece is a few rows per thread.
    constexpr std::size_t rowsPerThread = 8;
    std::vector<std::string> shots;
    std::vector<std::string> errors;
    std::vector<char> simulated(rows.size(), 0);  // per row: whether its shot is on the page
    const unsigned jobs = options.jobs;
    std::vector<Simulator> simulators;
    for (std::size_t k = threadsFor(rows.size(), jobs); k > 0; --k) {
        simulators.emplace_back(tables);
    }
    const std::size_t rowsPerPiece = rowsPerThread * simulators.size();
    int status = exitOk;
    std::vector<ViewOutcome> outcomes;
    for (std::size_t first = 0; first < rows.size(); first += rowsPerPiece) {
        const std::size_t count = std::min(rowsPerPiece, rows.size() - first);
        outcomes.assign(count, ViewOutcome{});
        forEachShot(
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
            simulated[i] = 1;
            const std::string name =
                rows[i].name.empty() ? "shot " + std::to_string(i + 1) : rows[i].name;
            shots.push_back(rangeShotJson({name, rows[i].club, rows[i].published, rows[i].clubData},
                                          outcome.launch,
                                          outcome.conditions, *outcome.result)
                                .dump(-1, ' ', false,
                                      nlohmann::ordered_json::error_handler_t::replace));
        }
    }
    outcomes.clear();

    nlohmann::ordered_json session =
        rangeSessionJson(std::filesystem::path(options.input).filename().string(), false);
    session["optima"] = clubOptima(rows, simulated, tables, jobs);
    if (options.whatIf) {
        session["whatIf"] = whatIfTables(findDataDirectory(options.data));
    }
    ReplacingFile out(options.output);
    writeRangePage(out.stream(), session, shots, errors);
    out.commit();
    return status;
}

}  // namespace arcwell::app
