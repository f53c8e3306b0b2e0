// The shots of a range session from a file: a batch CSV (its inputs, or the
// results `arcwell batch` wrote: the summary and error columns are left out,
// the shots simulated again) or JSON Lines, one object a line, either the
// inputs themselves ({"ball_speed": 167, "launch": 10.9, ...}, snake_case or
// kebab-case names, optional "name" and "club") or a result with its inputs
// in an "inputs" object, as `arcwell shot --json` writes it. A file that is
// one JSON document, an object or an array of objects, is read as such.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "csvShots.h"
#include "rangeShot.h"

namespace arcwell::app {

struct ViewRow {
    CsvShot row;  // for JSON Lines `line` is the line of the object
    std::string club;
};

// JSON when the file's name ends in .jsonl, .ndjson or .json, or its first
// character past blanks is '{' or '['; CSV otherwise. Throws InputError as
// shotsOf() does, and for a file that cannot be read; a malformed JSON line is
// that row's error; for an array, `line` numbers the elements.
std::vector<ViewRow> readViewRows(const std::filesystem::path& file);

// One JSON object as a row; a malformed object is the row's error.
ViewRow viewRowOf(const std::string& jsonText, std::size_t line);

// The columns a batch's results add to its inputs: the summary values and
// the error.
bool isResultColumn(const std::string& name);

}  // namespace arcwell::app
