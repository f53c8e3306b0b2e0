// The shots of a range session from a file: a batch CSV (its inputs, or the
// results `arcwell batch` wrote: the summary and error columns are left out,
// the shots simulated again) or JSON Lines, one object a line, either a shot
// as `arcwell shot --input` reads one ({"ball_speed": 167, "launch": 10.9,
// ...}, or an Open Connect message), with optional "name" and "club", or a
// result with its inputs in an "inputs" object, as `arcwell shot --json` and
// the log of `arcwell serve` and `arcwell batch --format jsonl` write them (the
// keys of such an object's inputs that are not inputs are carried, not refused). A file that is one JSON document, an
// object or an array of objects, is read as such.
#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "arcwell/model.hpp"

namespace arcwell::app {

struct ViewRow {
    std::size_t line = 0;  // of the CSV record or the JSON object
    std::string name;      // empty: the page numbers the shot
    std::string club;
    // What a monitor measured of the club (the server's "club_data": club
    // speed in the shot's units, angles in degrees), carried, never simulated.
    std::vector<std::pair<std::string, double>> clubData;
    // published-* values the shot is compared with ("carry" -> 275), in yd
    // for distances as the columns give them
    std::vector<std::pair<std::string, double>> published;
    std::optional<arcwell::ShotInput> input;  // empty for a malformed row
    std::string error;                        // "line 7: ..."
};

// JSON when the file's name ends in .jsonl, .ndjson or .json, or its first
// character past blanks is '{' or '['; CSV otherwise. Throws InputError as
// shotsOf() does, and for a file that cannot be read; a malformed JSON line is
// that row's error; for an array, `line` numbers the elements.
// `mapping` names the inputs of CSV columns no alias knows (--columns).
std::vector<ViewRow> readViewRows(const std::filesystem::path& file,
                                  std::span<const ColumnMapping> mapping = {});

// One JSON object as a row; a malformed object is the row's error.
ViewRow viewRowOf(const std::string& jsonText, std::size_t line);

// The columns a batch's results add to its inputs: the result fields
// ("carry [yd]"), the 37 core values and the error.
bool isResultColumn(const std::string& name);

}  // namespace arcwell::app
