// JSON Lines for batches: one shot object per line in, one result object per
// line out. A shot object names its inputs like the CSV columns, in kebab-case
// or snake_case (ball-speed or ball_speed); other keys are carried through.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "io/csvReader.h"

namespace arcwell::app {

struct JsonLinesTable {
    // The objects as a table, so that they take the CSV path to shots: the
    // columns are every key in order of first appearance (input names in
    // kebab-case), the cells numbers in exact text, strings as they are,
    // other values as JSON. A line that is not an object is a malformed record.
    CsvTable table;
    std::vector<nlohmann::ordered_json> objects;  // per record, as read (empty when malformed)
};

// A result as the program writes it (`arcwell shot --json`, a line of `arcwell
// batch --format jsonl` or of the log of `arcwell serve`: an "inputs" object
// beside the result) as the shot object it was simulated from: the inputs with
// the spin in the form simulated and the pressure as given, beside the keys
// that are not the result's (name, club, the carried columns). Any other
// object is returned as it is.
nlohmann::ordered_json shotOfResult(const nlohmann::ordered_json& object);

// Blank lines are skipped; a result line is read as shotOfResult() gives it, so
// that a batch's results can be run again. Throws InputError "<source>: no shots" for a text
// without any line.
JsonLinesTable parseJsonLines(std::string_view text, const std::string& source);

// A key as a column name: an input's snake_case name in kebab-case, any other
// key unchanged.
std::string columnOfKey(const std::string& key);

// One object on one line, then "\n"; NaN and infinities as null.
void writeJsonLine(std::ostream& out, const nlohmann::ordered_json& object);

}  // namespace arcwell::app
