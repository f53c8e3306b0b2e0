// Many shots on native threads. Free of Python so that it runs with the
// interpreter lock released.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "arcwell/model.hpp"

namespace arcwell::python {

// A table of shots: the numeric inputs it has, one column of `rows` values
// each, and optionally a surface (name or id) per row; inputs it lacks take
// the model's defaults.
struct BatchInputs {
    std::vector<std::pair<const InputDescriptor*, const double*>> numbers;
    const std::vector<std::string>* surfaces = nullptr;
    Units units = Units::imperial;
    Precision precision = ShotInput{}.precision;
};

// Row `row` of the table as the model's input.
ShotInput inputAt(const BatchInputs& inputs, std::size_t row);

// Throws InvalidInput when the table's columns break a rule of the schema
// whatever their values (no spin form, both spin forms, two pressures), so
// that such a table fails as a whole rather than row by row.
void checkColumns(const BatchInputs& inputs, const Tables& tables);

// Values written per row: the model's result fields, then the 37 summary values.
inline std::size_t batchValues() { return resultFields().size() + summaryFields.size(); }

struct RowError {
    std::size_t row;
    std::string text;    // what(): the plain message
};

// Simulates every row on `jobs` threads (arcwell::forEachShot) and writes
// row r's values to out[r * batchValues() ...]; a failed row gets NaNs and an
// entry in the returned list, sorted by row. Rows do not depend on each
// other, so the result is the same for any number of jobs. `interrupted` is
// asked on the calling thread each time the finished rows grow; once it
// returns true no further rows are started, and the call returns after the
// running ones end (the rows not done are left as they were): the answer
// waits for one shot, whose work is bounded.
std::vector<RowError> runBatch(const BatchInputs& inputs, std::size_t rows, const Tables& tables,
                               unsigned jobs, double* out,
                               const std::function<bool()>& interrupted);

}  // namespace arcwell::python
