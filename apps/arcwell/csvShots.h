// The rows of a shot CSV as shots: columns named like the flags without the
// dashes (ball-speed, launch, ...), any subset in any order, plus an optional
// `name`. A missing column or an empty cell takes the default. Any other
// column (a monitor's club, date, ...) is not an input: it is left to be
// carried through.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "csvReader.h"
#include "shotInput.h"

namespace arcwell::app {

struct CsvShot {
    std::size_t line = 0;
    std::string name;                  // the `name` cell, empty without one
    std::optional<ResolvedShot> shot;  // empty for a malformed row
    std::string error;                 // "line 7: launch: 'abc' is not a number"
};

// One entry per record, in file order. Throws InputError "<source>:<line>:
// ..." when a column every shot needs is missing (ball-speed, launch, and
// back-spin or total-spin).
std::vector<CsvShot> shotsOf(const CsvTable& table, const std::string& source);

}  // namespace arcwell::app
