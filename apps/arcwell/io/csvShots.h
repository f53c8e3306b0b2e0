// The rows of a shot CSV as shots: columns named like the flags without the
// dashes (ball-speed, launch, ...) or as launch-monitor exports name them
// ("Ball Speed (mph)", "Launch Angle (°)", ...; arcwell::inputColumn()), any
// subset in any order, plus an optional `name`. A unit a header states is
// the unit of its column, converted to the row's units. A missing column or
// an empty cell takes the default. Any other column (a monitor's club, date,
// the published-* values a shot is compared with, ...) is not an input: it is
// carried through as a note.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "io/csvReader.h"
#include "arcwell/model.hpp"
#include "io/shotInput.h"

namespace arcwell::app {

struct CsvShot {
    std::size_t line = 0;
    std::string name;                  // the `name` cell, empty without one
    std::vector<std::pair<std::string, std::string>> notes;  // the other columns' cells
    std::optional<ResolvedShot> shot;  // empty for a malformed row
    std::string error;                 // "line 7: launch: 'abc' is not a number"
};

// One entry per record, in file order. Throws InputError "<source>:<line>:
// ..." when a column every shot needs is missing (ball-speed, launch, and
// back-spin or total-spin).
// `defaults` gives the inputs of rows whose column is missing or empty (the
// batch's condition flags); the schema's defaults stand in for the rest.
// `mapping` names the inputs of columns no alias knows (--columns).
std::vector<CsvShot> shotsOf(const CsvTable& table, const std::string& source,
                             const ShotInput& defaults = {},
                             std::span<const ColumnMapping> mapping = {});

// "Carry Flat - Speed=ball-speed,VLA=launch" as a mapping; throws InputError
// for an entry without '='.
std::vector<ColumnMapping> columnMappingOf(const std::string& text);

// True for the `club` and `published-*` columns: named by the range page
// and the plot, never inputs.
bool isNoteColumn(const std::string& name);

// The cell of column `name` carried as a note, empty without one.
std::string noteOf(const CsvShot& shot, const std::string& name);

// The published-* cells that are numbers, named without the prefix
// ("published-carry" -> "carry"), in column order; a cell that is no number
// is a note like any other and left out.
std::vector<std::pair<std::string, double>> publishedValues(const CsvShot& shot);
std::optional<double> publishedValue(const CsvShot& shot, const std::string& name);

}  // namespace arcwell::app
