#include "commands/batchCommand.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#include <unistd.h>

#include "io/csvReader.h"
#include "io/csvShots.h"
#include "io/csvWriter.h"
#include "io/dataDirectory.h"
#include "io/exitStatus.h"
#include "commands/interruption.h"
#include "io/jsonShot.h"
#include "io/jsonLines.h"
#include "io/numberText.h"
#include "commands/parallelRows.h"
#include "commands/progressBar.h"
#include "io/replacingFile.h"
#include "commands/shotOptions.h"
#include "commands/shotRun.h"

namespace arcwell::app {
namespace {

constexpr const char* standardStream = "-";

enum class Format { csv, jsonl };

std::optional<Format> formatNamed(const std::string& name)
{
    if (name == "csv") {
        return Format::csv;
    }
    if (name == "jsonl" || name == "ndjson") {
        return Format::jsonl;
    }
    return std::nullopt;
}

std::optional<Format> formatOfPath(const std::string& path)
{
    std::string extension = std::filesystem::path(path).extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (extension.empty()) {
        return std::nullopt;
    }
    return formatNamed(extension.substr(1));
}

// An explicit choice, else the file's extension, else a look at the text:
// JSON Lines start with an object.
Format inputFormatOf(const BatchCommand& options, const std::string& text)
{
    if (!options.inputFormat.empty()) {
        return *formatNamed(options.inputFormat);
    }
    if (options.input != standardStream) {
        if (const auto format = formatOfPath(options.input)) {
            return *format;
        }
    }
    const auto first = text.find_first_not_of(" \t\r\n\xEF\xBB\xBF");
    return first != std::string::npos && text[first] == '{' ? Format::jsonl : Format::csv;
}

// What each row of the output says: the input as given, every summary value,
// the error of a failed row.
class RowWriter {
public:
    RowWriter(Format format, const CsvTable& table,
              const std::vector<nlohmann::ordered_json>* objects)
        : format_(format), table_(table), objects_(objects)
    {
    }

    void header(std::ostream& out) const
    {
        if (format_ != Format::csv) {
            return;
        }
        std::vector<std::string> fields = table_.header;
        for (const auto& field : summaryFields) {
            fields.emplace_back(field.first);
        }
        fields.emplace_back("error");
        writeCsvRow(out, fields);
    }

    void row(std::ostream& out, std::size_t i, const ShotOutcome& outcome) const
    {
        if (format_ == Format::csv) {
            std::vector<std::string> fields = table_.records[i].fields;
            fields.resize(table_.header.size());
            for (const auto& field : summaryFields) {
                fields.push_back(outcome.shot ? exactText(outcome.shot->summary.*field.second)
                                              : "");
            }
            fields.push_back(outcome.error);
            writeCsvRow(out, fields);
            return;
        }
        nlohmann::ordered_json object = inputObject(i);
        if (outcome.shot) {
            for (const auto& [name, member] : summaryFields) {
                object[name] = outcome.shot->summary.*member;
            }
        }
        if (!outcome.error.empty()) {
            object["error"] = outcome.error;
        }
        writeJsonLine(out, object);
    }

private:
    // JSON in: the object as read. CSV in: the cells, inputs as numbers.
    nlohmann::ordered_json inputObject(std::size_t i) const
    {
        if (objects_ != nullptr) {
            const auto& object = (*objects_)[i];
            return object.is_object() ? object : nlohmann::ordered_json::object();
        }
        nlohmann::ordered_json object = nlohmann::ordered_json::object();
        const auto& fields = table_.records[i].fields;
        for (std::size_t k = 0; k < table_.header.size() && k < fields.size(); ++k) {
            const std::string& name = table_.header[k];
            if (findField(name) != nullptr && !fields[k].empty()) {
                try {
                    if (const auto value = parseNumber(fields[k], name)) {
                        object[name] = *value;
                        continue;
                    }
                } catch (const InputError&) {
                    // kept as text, the row's error says why
                }
            }
            object[name] = fields[k];
        }
        return object;
    }

    Format format_;
    const CsvTable& table_;
    const std::vector<nlohmann::ordered_json>* objects_;
};

std::string lastError()
{
    return errno != 0 ? std::string(": ") + std::strerror(errno) : std::string();
}

}  // namespace

CLI::App* addBatchCommand(CLI::App& app, BatchCommand& options)
{
    CLI::App* command = app.add_subcommand(
        "batch",
        "Simulate one shot per CSV row or JSON line, writing its inputs and every summary value");
    command
        ->add_option("input", options.input,
                     "CSV file with a header row naming the inputs (ball-speed, launch, "
                     "back-spin, ...; missing columns take the defaults), or JSON Lines with the "
                     "same names as keys; - for standard input")
        ->required()
        ->type_name("IN");
    command
        ->add_option("-o,--output", options.output,
                     "write the results here, replacing the file when the batch ends (default: "
                     "standard output)")
        ->type_name("OUT");
    command
        ->add_option("--format", options.format,
                     "format of the results: csv or jsonl (default: from OUT's extension, else "
                     "the input's)")
        ->check(CLI::IsMember({"csv", "jsonl"}))
        ->type_name("FMT");
    command
        ->add_option("--input-format", options.inputFormat,
                     "format of the input: csv or jsonl (default: from IN's extension, else "
                     "what the text starts with)")
        ->check(CLI::IsMember({"csv", "jsonl"}))
        ->type_name("FMT");
    command->add_option("--jobs", options.jobs, "threads to use (default: all cores)")
        ->check(CLI::PositiveNumber)
        ->type_name("N");
    addConditionOptions(*command, options.conditions, "Conditions (of every row without the column)");
    addDataOption(*command, options.data);
    command->footer(
        "Rows come out in input order, each as soon as it and all before it are done: the input\n"
        "fields as given (columns that are not inputs, such as club or date, carried through),\n"
        "every summary value, and an error for rows that failed. With -o the results go to a\n"
        "temporary file beside OUT that replaces it at the end; Ctrl-C keeps the finished rows.\n"
        "Exit status: 0 all rows simulated, 1 some shot out of range (or a write failed), 2 some\n"
        "row malformed, 128+N interrupted by signal N.");
    return command;
}

int runBatch(const BatchCommand& options, std::ostream& out, std::ostream& err)
{
    const std::string source = options.input == standardStream ? "stdin" : options.input;
    const std::string text = readTextInput(options.input);
    const Format inputFormat = inputFormatOf(options, text);

    std::optional<JsonLinesTable> jsonLines;
    CsvTable csv;
    if (inputFormat == Format::jsonl) {
        jsonLines = parseJsonLines(text, source);
    } else {
        csv = parseCsv(text, source);
    }
    const CsvTable& table = jsonLines ? jsonLines->table : csv;
    const std::vector<CsvShot> rows = shotsOf(table, source, options.conditions);
    const std::filesystem::path data = findDataDirectory(options.data);
    const Tables tables = loadTables(data);

    Format outputFormat = inputFormat;
    if (!options.format.empty()) {
        outputFormat = *formatNamed(options.format);
    } else if (!options.output.empty()) {
        outputFormat = formatOfPath(options.output).value_or(inputFormat);
    }

    // Refused before anything is written: replacing an input with results
    // would lose it.
    if (!options.output.empty()) {
        std::vector<std::filesystem::path> inputs = {data / "aero.bin", data / "grnd.bin"};
        if (options.input != standardStream) {
            inputs.insert(inputs.begin(), options.input);
        }
        for (const auto& input : inputs) {
            if (sameFile(options.output, input)) {
                throw InputError("-o " + options.output + " is one of the inputs (" +
                                 input.string() + "); write the results elsewhere");
            }
        }
    }

    Interruption interruption;
    std::unique_ptr<ReplacingFile> file;
    if (!options.output.empty()) {
        file = std::make_unique<ReplacingFile>(options.output);
    }
    std::ostream& sink = file ? file->stream() : out;
    const std::string sinkName = file ? options.output : "standard output";
    const RowWriter writer(outputFormat, table, jsonLines ? &jsonLines->objects : nullptr);

    Interruption& stop = interruption;
    bool writeFailed = false;
    std::string writeError;
    const auto flushed = [&] {
        errno = 0;
        sink.flush();
        if (!sink && !writeFailed) {
            writeFailed = true;
            writeError = "cannot write " + sinkName +
                         (file && !file->failure().empty() ? ": " + file->failure() : lastError());
            stop.request();
        }
    };
    writer.header(sink);
    flushed();

    std::vector<ShotOutcome> outcomes(rows.size());
    std::size_t written = 0;
    int status = exitOk;
    std::size_t failed = 0;
    RunReport report;
    {
        // Rows streaming to the same terminal would be torn by the bar.
        const bool rowsOnTerminal = !file && ::isatty(STDOUT_FILENO) == 1;
        ProgressBar bar(err, rows.size(), stderrIsTerminal() && !rowsOnTerminal);
        const unsigned jobs = options.jobs == 0 ? allCores() : options.jobs;
        std::vector<Simulator> simulators;
        for (std::size_t k = threadsFor(rows.size(), jobs); k > 0; --k) {
            simulators.emplace_back(tables);
        }
        // A signal or a failed write stops the threads taking new rows.
        report = forEachIndex(
            rows.size(), jobs,
            [&](std::size_t i, std::size_t thread) {
                outcomes[i] = runCsvShot(rows[i], simulators[thread], false);
            },
            [&](std::size_t end) {
                for (; written < end && !writeFailed; ++written) {
                    writer.row(sink, written, outcomes[written]);
                    status = std::max(status, outcomes[written].status);
                    failed += outcomes[written].status != exitOk ? 1 : 0;
                    outcomes[written] = ShotOutcome{};  // the row is out: its memory can go
                }
                flushed();
                bar.show(end);
            },
            &stop.requested());
    }
    if (report.refused > 0) {
        err << "arcwell batch: " << report.refused << " of the threads asked for could not start;"
            << " the batch ran on " << report.threads << '\n';
    }

    if (writeFailed) {
        err << "arcwell batch: " << writeError << '\n';
        return exitShotFailed;
    }
    if (file) {
        try {
            file->commit();
        } catch (const std::exception& error) {
            err << "arcwell batch: " << error.what() << '\n';
            return exitShotFailed;
        }
    }
    if (interruption.signal() != 0 && written < rows.size()) {
        err << "arcwell batch: interrupted; the first " << written << " of " << rows.size()
            << " rows are written" << (file ? " to " + options.output : std::string()) << '\n';
        return 128 + interruption.signal();
    }
    if (failed > 0) {
        err << "arcwell batch: " << failed << " of " << rows.size()
            << " rows failed; their error column says why\n";
    }
    return status;
}

}  // namespace arcwell::app
