// Many shots on native threads. Free of Python so that it runs with the
// interpreter lock released.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "inputs.h"

namespace arcwell::python {

// One pointer per input, null for a column the table does not have; each
// column holds `rows` values.
using Columns = std::array<const double*, inputCount>;

struct RowError {
    std::size_t row;
    std::string text;  // the report, as arcwell::Error::what()
};

// Simulates every row on `jobs` threads and writes row r's summary, in the
// order of summaryFields, to out[r * summaryFields.size() ...]; a failed row
// gets NaNs and an entry in the returned list, sorted by row. Rows do not
// depend on each other, so the result is the same for any number of jobs.
// `interrupted` is polled on the calling thread about ten times a second;
// once it returns true no further rows are started, and the call returns
// after the running ones end (the rows not done are left as they were): the
// answer takes a tenth of a second and one shot, whose work is bounded.
// rowDone(row), when given, is called on the worker thread after each row.
std::vector<RowError> runBatch(const Columns& columns, std::size_t rows, const Tables& tables,
                               unsigned jobs, double* out,
                               const std::function<bool()>& interrupted,
                               const std::function<void(std::size_t)>& rowDone = {});

}  // namespace arcwell::python
