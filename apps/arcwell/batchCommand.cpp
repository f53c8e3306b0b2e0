#include "batchCommand.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <vector>

#include "csvReader.h"
#include "csvShots.h"
#include "csvWriter.h"
#include "dataDirectory.h"
#include "exitStatus.h"
#include "numberText.h"
#include "parallelRows.h"
#include "progressBar.h"
#include "shotOptions.h"
#include "shotRun.h"

namespace arcwell::app {

CLI::App* addBatchCommand(CLI::App& app, BatchCommand& options)
{
    CLI::App* command = app.add_subcommand(
        "batch",
        "Simulate one shot per row of a CSV file, writing its inputs and every summary value");
    command
        ->add_option("input", options.input,
                     "CSV file with a header row naming the inputs (ball-speed, launch, "
                     "back-spin, ...; missing columns take the defaults) and an optional name")
        ->required()
        ->type_name("IN.csv");
    command
        ->add_option("-o,--output", options.output,
                     "write the results here (default: standard output)")
        ->type_name("OUT.csv");
    command->add_option("--jobs", options.jobs, "threads to use (default: all cores)")
        ->check(CLI::PositiveNumber)
        ->type_name("N");
    addDataOption(*command, options.data);
    command->footer(
        "Rows come out in input order: the input fields as given, every summary value, and an\n"
        "error column for rows that failed. Exit status: 0 all rows simulated, 1 some shot out\n"
        "of range, 2 some row malformed.");
    return command;
}

int runBatch(const BatchCommand& options, std::ostream& out, std::ostream& err)
{
    const CsvTable table = readCsvFile(options.input);
    const std::vector<CsvShot> rows = shotsOf(table, options.input);
    const Tables tables = loadTables(options.data);

    // Opened before the work, so that an unwritable output fails at once.
    std::ofstream file;
    if (!options.output.empty()) {
        file.open(options.output, std::ios::binary | std::ios::trunc);
        if (!file) {
            throw InputError("cannot write " + options.output);
        }
    }
    std::ostream& sink = options.output.empty() ? out : file;

    std::vector<ShotOutcome> outcomes(rows.size());
    {
        ProgressBar bar(err, rows.size(), stderrIsTerminal());
        const unsigned jobs = options.jobs == 0 ? allCores() : options.jobs;
        std::vector<Simulator> simulators;
        for (std::size_t k = threadsFor(rows.size(), jobs); k > 0; --k) {
            simulators.emplace_back(tables);
        }
        forEachIndex(
            rows.size(), jobs,
            [&](std::size_t i, std::size_t thread) {
                outcomes[i] = runCsvShot(rows[i], simulators[thread], false);
            },
            [&](std::size_t done) { bar.show(done); });
    }

    std::vector<std::string> fields = table.header;
    for (const auto& field : summaryFields) {
        fields.emplace_back(field.first);
    }
    fields.emplace_back("error");
    writeCsvRow(sink, fields);

    int status = exitOk;
    std::size_t failed = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        fields = table.records[i].fields;
        fields.resize(table.header.size());
        const ShotOutcome& outcome = outcomes[i];
        for (const auto& field : summaryFields) {
            fields.push_back(outcome.shot ? exactText(outcome.shot->summary.*field.second) : "");
        }
        fields.push_back(outcome.error);
        writeCsvRow(sink, fields);
        status = std::max(status, outcome.status);
        failed += outcome.status != exitOk ? 1 : 0;
    }
    sink.flush();
    if (!sink) {
        throw InputError("cannot write " +
                         (options.output.empty() ? "the output" : options.output));
    }
    if (failed > 0) {
        err << "arcwell batch: " << failed << " of " << rows.size()
            << " rows failed; their error column says why\n";
    }
    return status;
}

}  // namespace arcwell::app
