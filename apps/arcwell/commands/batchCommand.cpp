/*
 * Runs shots from CSV or JSON Lines and streams the results in input order, holding one bounded
 * piece of the input at a time unless JSON Lines are turned into CSV. runBatch() settles the
 * formats from the options and the first bytes, then alternates between nextPiece(), which parses
 * records into a Piece, and forEachShot(), whose progress callback passes finished rows to
 * RowWriter. The first piece is parsed before the output is opened, so input-wide errors leave it
 * untouched. A signal and a failed write share one stop flag; the output file is committed after
 * the loop, unless a write failed.
 */
#include "commands/batchCommand.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <vector>

#include <unistd.h>

#include "io/csvReader.h"
#include "io/csvShots.h"
#include "io/csvWriter.h"
#include "io/dataDirectory.h"
#include "io/exitStatus.h"
#include "commands/interruption.h"
#include "io/jsonShot.h"
#include "io/shotJson.h"
#include "io/jsonLines.h"
#include "io/recordChunks.h"
#include "io/shotJson.h"
#include "io/numberText.h"
#include "commands/progressBar.h"
#include "io/replacingFile.h"
#include "commands/shotOptions.h"
#include "commands/shotRun.h"

namespace arcwell::app {
namespace {

constexpr const char* standardStream = "-";

enum class Format { csv, jsonl };

// Accepts ndjson as a second name for jsonl. The command's options admit only csv and jsonl, so
// ndjson arrives here as a file extension.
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

// Ignores case and drops the dot: "shots.CSV" gives ".csv", then "csv", then Format::csv. A path
// without an extension, or with an unknown one such as "run.txt", gives nullopt, and the caller
// falls back to its next rule.
std::optional<Format> formatOfPath(const std::string& path)
{
    std::string extension = std::filesystem::path(path).extension().string();
    // The unsigned char parameter matters: std::tolower() is undefined for negative values, which
    // a plain char may hold for non-ASCII bytes.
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
    // The dereference relies on the option's IsMember check, which lets through only names that
    // formatNamed() knows.
    if (!options.inputFormat.empty()) {
        return *formatNamed(options.inputFormat);
    }
    if (options.input != standardStream) {
        if (const auto format = formatOfPath(options.input)) {
            return *format;
        }
    }
    // Blanks and the bytes of a UTF-8 byte order mark are skipped before looking, so a marked file
    // whose first visible character is a brace still counts as JSON Lines. Text with nothing else
    // in it counts as CSV.
    const auto first = text.find_first_not_of(" \t\r\n\xEF\xBB\xBF");
    return first != std::string::npos && text[first] == '{' ? Format::jsonl : Format::csv;
}

// What each row of the output says: the input as given, the result under the
// model's names (and the 37 core values with --raw), the error of a failed row.
// A CSV's result columns state their unit, that of the run (--units); a JSON
// line is in its row's units and says so.
class RowWriter {
public:
    // Keeps references to the table and rows, and a pointer to the parsed objects, without copying
    // them. A writer is therefore good only until the Piece behind it is refilled. The objects are
    // null when the input is CSV; otherwise they share their index with the records and rows.
    RowWriter(Format format, const CsvTable& table,
              const std::vector<nlohmann::ordered_json>* objects, const std::vector<CsvShot>& rows,
              Units units, bool raw)
        : format_(format), table_(table), objects_(objects), rows_(rows), units_(units), raw_(raw)
    {
    }

    // JSON Lines name their keys in every object, so only CSV gets a header. The column order here
    // is a contract with row(): input columns, results, the raw values if asked for, precision,
    // error.
    void header(std::ostream& out) const
    {
        if (format_ != Format::csv) {
            return;
        }
        std::vector<std::string> fields = table_.header;
        for (const ResultField& field : resultFields()) {
            fields.push_back(resultColumn(field, units_));
        }
        if (raw_) {
            for (const auto& field : summaryFields) {
                fields.emplace_back(field.first);
            }
        }
        fields.emplace_back("precision");
        fields.emplace_back("error");
        writeCsvRow(out, fields);
    }

    // Writes one row, simulated or failed. In CSV a missing result leaves empty cells, so that
    // each line keeps the header's width; in JSON the result keys are left out instead and the
    // inputs are given as they were read.
    void row(std::ostream& out, std::size_t i, const ShotOutcome& outcome) const
    {
        if (format_ == Format::csv) {
            std::vector<std::string> fields = table_.records[i].fields;
            // Pads a short record, or cuts a long one, to the header's width; otherwise every
            // result after it would sit under the wrong column.
            fields.resize(table_.header.size());
            for (const ResultField& field : resultFields()) {
                // Rows may have been computed in units of their own, while the header states one
                // unit per column, so each value is converted from its result's units to the
                // run's.
                fields.push_back(outcome.result ? exactText(convertUnits(
                                                      field.value(*outcome.result), field.quantity,
                                                      outcome.result->units, units_))
                                                : "");
            }
            if (raw_) {
                for (const auto& field : summaryFields) {
                    fields.push_back(outcome.shot ? exactText(outcome.shot->summary.*field.second)
                                                  : "");
                }
            }
            fields.push_back(outcome.result ? precisionName(outcome.result->precision) : "");
            fields.push_back(outcome.error);
            writeCsvRow(out, fields);
            return;
        }
        // An ordered object writes its keys in the order they are first set, so the sequence of
        // assignments below is the layout of the line.
        nlohmann::ordered_json object;
        object["schema_version"] = resultSchemaVersion;
        const CsvShot& row = rows_[i];
        if (!row.name.empty()) {
            object["name"] = row.name;
        }
        const nlohmann::ordered_json notes = notesOf(i);
        for (const auto& [key, value] : notes.items()) {
            object[key] = value;
        }
        if (outcome.result && row.shot) {
            const Result& r = *outcome.result;
            nlohmann::ordered_json inputs = {
                {"units", unitsName(r.units)}};
            inputs.update(inputsJson(*row.shot, r));
            inputs["precision"] = precisionName(r.precision);  // which precision made it
            object["inputs"] = inputs;
            object["units"] = resultUnitsJson(r.units, raw_);
            object["result"] = resultValuesJson(r);
            if (raw_ && outcome.shot) {
                object["raw"] = rawJson(*outcome.shot);
            }
        } else {
            object["inputs"] = inputObject(i);
        }
        if (!outcome.error.empty()) {
            object["error"] = outcome.error;
        }
        writeJsonLine(out, object);
    }

private:
    // The columns that are not inputs, carried: JSON in, the values as read.
    nlohmann::ordered_json notesOf(std::size_t i) const
    {
        // Starts as an object rather than null, so a row without extra columns yields an empty set
        // of items. A value still present in the parsed JSON is preferred to the cell's text,
        // which keeps its type: a number stays a number.
        nlohmann::ordered_json notes = nlohmann::ordered_json::object();
        const nlohmann::ordered_json* object =
            objects_ != nullptr && (*objects_)[i].is_object() ? &(*objects_)[i] : nullptr;
        for (const auto& [column, cell] : rows_[i].notes) {
            if (object != nullptr && object->contains(column)) {
                notes[column] = (*object)[column];
            } else {
                notes[column] = cell;
            }
        }
        return notes;
    }

    // The inputs of a row that was not simulated. JSON in: the object as
    // read. CSV in: the cells, inputs as numbers.
    nlohmann::ordered_json inputObject(std::size_t i) const
    {
        if (objects_ != nullptr) {
            const auto& object = (*objects_)[i];
            return object.is_object() ? object : nlohmann::ordered_json::object();
        }
        nlohmann::ordered_json object = nlohmann::ordered_json::object();
        const auto& fields = table_.records[i].fields;
        // Stops at the shorter of header and record, so a record with missing cells produces no
        // keys for them.
        for (std::size_t k = 0; k < table_.header.size() && k < fields.size(); ++k) {
            const std::string& name = table_.header[k];
            // Only a non-empty cell of a known input is tried as a number. Anything that does not
            // parse, and any other column, falls through to the assignment below and stays text,
            // so the reader of a failed row sees what was given.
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
    const std::vector<CsvShot>& rows_;
    Units units_;
    bool raw_;
};

// Gives ": " and the system's message, ready to append, or nothing when errno is 0. The caller has
// to clear errno before the operation, or an older error would be reported.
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
    addJobsOption(*command, options.jobs);
    command->add_flag("--raw", options.raw,
                      "also write the 37 core values under their own names (k1, carryDist, ...)");
    command
        ->add_option("--columns", options.columns,
                     "the inputs of columns named otherwise: HEADER=INPUT,... (\"Ball Vel=ball-speed,"
                     "Vert=launch\"); a unit in the header's brackets is the column's")
        ->type_name("MAP");
    addConditionOptions(*command, options.conditions, "Conditions (of every row without the column)");
    addDataOption(*command, options.data);
    command->footer(
        "Columns are the inputs' names (ball-speed, ...) or a launch monitor export's (Ball Speed\n"
        "(mph), Launch Angle (deg), H. Launch Angle, Total Spin (RPM), Spin Axis, Back Spin, ...),\n"
        "the unit in a header's brackets the column's. Rows come out in input order, each as\n"
        "soon as it and all before it are done: CSV the input fields as given (columns that are\n"
        "not inputs, such as club or date, carried through), the result with units in the\n"
        "headers (carry [yd]) in --units, and an error for rows that failed; JSON Lines one\n"
        "object a row: schema_version, the carried columns, inputs, units, result, error. With\n"
        "-o the results go to a temporary file beside OUT that replaces it at the end; Ctrl-C\n"
        "keeps the finished rows.\n" +
        std::string(batchExitStatusText));
    return command;
}

namespace {

// Rows in flight at once: enough for every thread to stay busy through the
// slowest shot of a piece, few enough that a batch of a million rows holds a
// few MB whatever its length.
constexpr std::size_t rowsPerPiece = 4096;

// One piece of the input as rows, its line numbers those of the input.
struct Piece {
    std::optional<JsonLinesTable> jsonLines;
    CsvTable csv;
    std::vector<CsvShot> rows;
    // The same view of the rows for both formats, so that the code after parsing need not ask
    // which one was read.
    const CsvTable& table() const { return jsonLines ? jsonLines->table : csv; }
};

bool blank(const std::string& text)
{
    return text.find_first_not_of(" \t\r\n\xEF\xBB\xBF") == std::string::npos;
}

}  // namespace

int runBatch(const BatchCommand& options, std::ostream& out, std::ostream& err)
{
    const std::string source = options.input == standardStream ? "stdin" : options.input;
    std::ifstream file;
    if (options.input != standardStream) {
        file.open(options.input, std::ios::binary);
        if (!file) {
            throw InputError("cannot open " + options.input);
        }
    }
    std::istream& in = options.input == standardStream ? std::cin : file;

    // The first piece decides the format and gives the header.
    std::string text;
    // The input line on which the current text begins, used to turn line numbers within a piece
    // into those of the input.
    std::size_t firstLine = 1;
    std::string head;
    // enough of the text to see what it starts with
    {
        std::array<char, 4096> start{};
        in.read(start.data(), static_cast<std::streamsize>(start.size()));
        head.assign(start.data(), static_cast<std::size_t>(in.gcount()));
        if (in.bad()) {
            throw InputError("cannot read " + source);
        }
        // An input shorter than the buffer sets the end and fail bits although its bytes were
        // read. They are cleared so that the stream can still be used by the chunk reader; a real
        // read error has already thrown.
        in.clear(in.rdstate() & ~std::ios::failbit & ~std::ios::eofbit);
    }
    const Format inputFormat = inputFormatOf(options, head);
    Format outputFormat = inputFormat;
    // An explicit --format wins, then the extension of OUT, then the input's format: shots.csv
    // with -o out.jsonl writes JSON Lines, while -o out.txt stays CSV.
    if (!options.format.empty()) {
        outputFormat = *formatNamed(options.format);
    } else if (!options.output.empty()) {
        outputFormat = formatOfPath(options.output).value_or(inputFormat);
    }
    // JSON Lines give their columns in order of first appearance over the
    // whole input: a CSV of their results needs all of it read first.
    const std::size_t piece = inputFormat == Format::jsonl && outputFormat == Format::csv
                                  ? static_cast<std::size_t>(-1)
                                  : rowsPerPiece;
    // The bytes already taken cannot be read again from standard input, so they are handed over
    // along with the stream. The format has to be settled before this, because head is moved from
    // here.
    RecordChunks chunks(in, inputFormat == Format::csv ? RecordChunks::Kind::csv
                                                       : RecordChunks::Kind::lines,
                        std::move(head));

    std::string headerText;  // the CSV header as a record, put before every later piece
    std::size_t headerLines = 0;
    std::size_t pieces = 0;
    // Refills the given Piece and returns false once the input has ended. The first call never
    // returns false: it either delivers a piece, even from an empty input, or throws. Later calls
    // skip blank pieces, which would otherwise be parsed as rows that do not exist.
    const auto nextPiece = [&](Piece& next) -> bool {
        for (;;) {
            if (!chunks.next(piece, text, firstLine)) {
                if (pieces > 0) {
                    return false;
                }
                text.clear();  // an empty input: the reader says what it lacks
            }
            if (pieces > 0 && blank(text)) {
                continue;
            }
            break;
        }
        // Clears what the previous piece left. The error path below appends to next.rows, and a
        // leftover row would shift every index shared with the records.
        next = Piece{};
        if (inputFormat == Format::jsonl) {
            next.jsonLines = parseJsonLines(text, source);
            for (CsvRecord& record : next.jsonLines->table.records) {
                record.line += firstLine - 1;
            }
        } else if (pieces == 0) {
            next.csv = parseCsv(text, source);
            std::ostringstream header;
            writeCsvRow(header, next.csv.header);
            headerText = header.str();
            // Counted rather than taken as 1, because a quoted column name may itself contain a
            // line break.
            headerLines = static_cast<std::size_t>(
                std::count(headerText.begin(), headerText.end(), '\n'));
        } else {
            next.csv = parseCsv(headerText + text, source);
            for (CsvRecord& record : next.csv.records) {
                record.line = record.line - headerLines - 1 + firstLine;
            }
        }
        const CsvTable& table = next.table();
        if (pieces == 0 && inputFormat == Format::jsonl && table.header.empty()) {
            // no line was an object: the first one's error says more than
            // the missing columns would
            const CsvRecord& first = table.records.front();
            throw InputError(source + ":" + std::to_string(first.line) + ": " + first.error);
        }
        try {
            next.rows = shotsOf(table, source, options.conditions, columnMappingOf(options.columns));
        } catch (const InputError& error) {
            if (pieces == 0) {
                throw;  // a column every shot needs: the whole input is refused
            }
            // a later piece of JSON Lines without such a key: its rows fail
            for (const CsvRecord& record : table.records) {
                // One row for each record, since RowWriter looks up the record and the row with
                // the same index.
                CsvShot& row = next.rows.emplace_back();
                row.line = record.line;
                row.error = "line " + std::to_string(record.line) + ": " + error.what();
            }
        }
        ++pieces;
        return true;
    };

    Piece current;
    // Has to come before the output is opened, so that a bad header or a missing column is refused
    // with the old output still in place. It also supplies the header that is written first.
    nextPiece(current);
    const std::filesystem::path data = findDataDirectory(options.data);
    const Tables tables = loadTables(data);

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

    // Declared before the output file and so destroyed after it: a signal that arrives while the
    // file is being cleaned up still only sets a flag.
    Interruption interruption;
    std::unique_ptr<ReplacingFile> outputFile;
    if (!options.output.empty()) {
        outputFile = std::make_unique<ReplacingFile>(options.output);
    }
    std::ostream& sink = outputFile ? outputFile->stream() : out;
    const std::string sinkName = outputFile ? options.output : "standard output";
    const auto& runUnits = options.conditions.texts[static_cast<std::size_t>(Field::units)];
    const Units units = runUnits && *runUnits == "metric" ? Units::metric : Units::imperial;

    Interruption& stop = interruption;
    bool writeFailed = false;
    std::string writeError;
    // Flushes and records the first failure only; later calls keep that message. The stop it
    // requests carries no signal number, which is how a failed write is told apart from Ctrl-C
    // after the loop.
    const auto flushed = [&] {
        errno = 0;
        sink.flush();
        if (!sink && !writeFailed) {
            writeFailed = true;
            writeError = "cannot write " + sinkName +
                         (outputFile && !outputFile->failure().empty()
                              ? ": " + outputFile->failure()
                              : lastError());
            stop.request();
        }
    };
    RowWriter(outputFormat, current.table(),
              current.jsonLines ? &current.jsonLines->objects : nullptr, current.rows, units,
              options.raw)
        .header(sink);
    // Sends the header out at once, so an output that cannot be written is noticed before any shot
    // is simulated.
    flushed();

    // Rows streaming to the same terminal would be torn by the bar; its
    // total is counted in a pass of its own over a file (a stream has none).
    const bool rowsOnTerminal = !outputFile && ::isatty(STDOUT_FILENO) == 1;
    const bool barShown = stderrIsTerminal() && !rowsOnTerminal && options.input != standardStream;
    std::size_t total = 0;
    if (barShown) {
        std::ifstream again(options.input, std::ios::binary);
        total = RecordChunks::countRecords(again, inputFormat == Format::csv
                                                      ? RecordChunks::Kind::csv
                                                      : RecordChunks::Kind::lines);
        // The CSV header is counted as a record but is not a shot: 101 records make a total of
        // 100. The test for zero keeps an empty count from wrapping round.
        total -= inputFormat == Format::csv && total > 0 ? 1 : 0;
    }

    std::size_t written = 0;  // rows of the whole input
    int status = exitOk;
    std::size_t failed = 0;
    BatchReport report;
    bool interrupted = false;
    {
        ProgressBar bar(err, total, barShown);
        const unsigned jobs = options.jobs;
        std::vector<Simulator> simulators;
        // Simulators are made once and reused for every piece, one per thread. Sizing them by a
        // full piece rather than by the first one's rows is possible only with bounded pieces;
        // when the whole input is one piece, its real row count is used.
        for (std::size_t k = threadsFor(piece == rowsPerPiece ? rowsPerPiece
                                                               : current.rows.size(),
                                        jobs);
             k > 0; --k) {
            simulators.emplace_back(tables);
        }
        for (bool more = true; more;) {
            const std::vector<CsvShot>& rows = current.rows;
            // Built anew for each piece, because nextPiece() at the end of the loop replaces the
            // table, objects and rows it refers to.
            const RowWriter writer(outputFormat, current.table(),
                                   current.jsonLines ? &current.jsonLines->objects : nullptr,
                                   rows, units, options.raw);
            std::vector<ShotOutcome> outcomes(rows.size());
            std::size_t done = 0;
            // A signal or a failed write stops the threads taking new rows.
            const BatchReport pieceReport = forEachShot(
                rows.size(), static_cast<unsigned>(simulators.size()),
                [&](std::size_t i, std::size_t thread) {
                    outcomes[i] = runCsvShot(rows[i], simulators[thread], false);
                },
                [&](std::size_t end) {
                    // Continues where the last call stopped: ends of 3 and then 7 write rows 0 to
                    // 2 and then 3 to 6. After a failed write nothing more is counted as done, so
                    // the totals cover rows handed to the sink.
                    for (; done < end && !writeFailed; ++done) {
                        writer.row(sink, done, outcomes[done]);
                        status = std::max(status, outcomes[done].status);
                        failed += outcomes[done].status != exitOk ? 1 : 0;
                        outcomes[done] = ShotOutcome{};  // the row is out: its memory can go
                    }
                    flushed();
                    bar.show(written + done);
                },
                &stop.requested());
            report.refused = std::max(report.refused, pieceReport.refused);
            report.threads = std::max(report.threads, pieceReport.threads);
            written += done;
            if (done < rows.size() || stop.requested()) {
                // Zero means that the stop came from a failed write, which is reported on its own
                // below.
                interrupted = interruption.signal() != 0;
                break;
            }
            more = nextPiece(current);
        }
    }
    if (report.refused > 0) {
        err << "arcwell batch: " << report.refused << " of the threads asked for could not start;"
            << " the batch ran on " << report.threads << '\n';
    }

    // Checked before the commit, so that incomplete results are never committed over an existing
    // file.
    if (writeFailed) {
        err << "arcwell batch: " << writeError << '\n';
        return exitShotFailed;
    }
    if (outputFile) {
        try {
            // Comes before the interruption is reported, because the finished rows of an
            // interrupted batch are to be kept as well.
            outputFile->commit();
        } catch (const std::exception& error) {
            err << "arcwell batch: " << error.what() << '\n';
            return exitShotFailed;
        }
    }
    if (interrupted) {
        err << "arcwell batch: interrupted; the first " << written << " rows are written"
            << (outputFile ? " to " + options.output : std::string()) << '\n';
        // The shell convention for a process ended by a signal: SIGINT, 2, gives 130 and SIGTERM,
        // 15, gives 143.
        return 128 + interruption.signal();
    }
    if (failed > 0) {
        err << "arcwell batch: " << failed << " of " << written
            << " rows failed; their error column says why\n";
    }
    return status;
}

}  // namespace arcwell::app
