// The native half of the Python package: tables, one shot, and a batch, over
// the C++ API. Shots run with the interpreter lock released.
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>
#include <pybind11/stl/filesystem.h>

#include <memory>
#include <string>
#include <vector>

#include "arcwell/arcwell.hpp"
#include "batch.h"
#include "inputs.h"

namespace py = pybind11;

namespace arcwell::python {
namespace {

// Hands the vector's buffer to numpy without a copy; the capsule owns it.
py::array_t<double> arrayOf(std::vector<double>&& values)
{
    auto owner = std::make_unique<std::vector<double>>(std::move(values));
    std::vector<double>* raw = owner.get();
    py::capsule capsule(raw, [](void* p) { delete static_cast<std::vector<double>*>(p); });
    owner.release();
    return py::array_t<double>(static_cast<py::ssize_t>(raw->size()), raw->data(), capsule);
}

// An unknown name is a fault of the Python wrapper, so it is reported
// rather than ignored.
std::size_t inputIndex(const std::string& name)
{
    std::size_t k = 0;
    while (k < inputCount && name != inputNames[k]) {
        ++k;
    }
    if (k == inputCount) {
        throw py::key_error("unknown shot input: " + name);
    }
    return k;
}

// Keyword values by name; None stands for a keyword not given.
void readInputs(const py::dict& inputs, Given& given, Values& values)
{
    for (const auto& [key, value] : inputs) {
        const std::size_t k = inputIndex(key.cast<std::string>());
        if (value.is_none()) {
            continue;
        }
        given[k] = true;
        values[k] = value.cast<double>();
    }
}

py::tuple simulateOne(const Tables& tables, const py::dict& inputs)
{
    Given given{};
    Values values = defaults();
    readInputs(inputs, given, values);
    checkSpinForm(given);
    Shot shot;
    {
        py::gil_scoped_release released;
        shot = simulate(launchOf(given, values), conditionsOf(values), tables);
    }
    py::tuple summary(summaryFields.size());
    for (std::size_t f = 0; f < summaryFields.size(); ++f) {
        summary[f] = shot.summary.*summaryFields[f].second;
    }
    py::dict path;
    for (const auto& [name, field] : pathFields) {
        path[name] = arrayOf(std::move(shot.path.*field));
    }
    return py::make_tuple(summary, path, shot.aeroAngle);
}

using Column = py::array_t<double, py::array::c_style | py::array::forcecast>;

// Returns the summaries, one row of summaryFields per shot, and the failed
// rows as (row, report) pairs.
py::tuple simulateMany(const Tables& tables, const py::dict& table, std::size_t rows,
                       unsigned jobs)
{
    Columns columns{};
    std::vector<Column> held;  // keeps the buffers alive while the lock is released
    held.reserve(inputCount);
    for (const auto& [key, value] : table) {
        const auto name = key.cast<std::string>();
        const std::size_t k = inputIndex(name);
        Column column = Column::ensure(value);
        if (!column || column.ndim() != 1 || static_cast<std::size_t>(column.size()) != rows) {
            throw py::value_error("column " + name + " is not a vector of " +
                                  std::to_string(rows) + " numbers");
        }
        columns[k] = column.data();
        held.push_back(std::move(column));
    }

    py::array_t<double> summaries({static_cast<py::ssize_t>(rows),
                                   static_cast<py::ssize_t>(summaryFields.size())});
    double* out = summaries.mutable_data();
    bool interrupted = false;
    std::vector<RowError> errors;
    {
        py::gil_scoped_release released;
        errors = runBatch(columns, rows, tables, jobs, out, [&interrupted] {
            py::gil_scoped_acquire acquired;
            interrupted = PyErr_CheckSignals() != 0;
            return interrupted;
        });
    }
    if (interrupted) {
        throw py::error_already_set();
    }
    py::list failed;
    for (const RowError& error : errors) {
        failed.append(py::make_tuple(error.row, error.text));
    }
    return py::make_tuple(summaries, failed);
}

}  // namespace
}  // namespace arcwell::python

PYBIND11_MODULE(_arcwell, m)
{
    using namespace arcwell::python;
    m.doc() = "Native core of the arcwell package; use the package, not this module.";

    const auto& error = py::register_exception<arcwell::Error>(m, "Error");
    // Registered after its base so that its translator is tried first.
    py::register_exception<arcwell::OutOfRange>(m, "OutOfRange", error.ptr());
    // std::invalid_argument (a mixed spin form) becomes ValueError by pybind11's default.

    py::class_<arcwell::Tables>(m, "Tables")
        .def(py::init<const std::filesystem::path&, const std::filesystem::path&>(),
             py::arg("aero_file"), py::arg("ground_file"),
             py::call_guard<py::gil_scoped_release>())
        .def_property_readonly("surfaces", &arcwell::Tables::surfaces);

    m.def("simulate", &simulateOne, py::arg("tables"), py::arg("inputs"));
    m.def("simulate_many", &simulateMany, py::arg("tables"), py::arg("table"), py::arg("rows"),
          py::arg("jobs"));

    py::list inputs;
    py::dict defaultValues;
    const Values values = defaults();
    for (std::size_t k = 0; k < inputCount; ++k) {
        inputs.append(inputNames[k]);
        defaultValues[inputNames[k]] = values[k];
    }
    m.attr("INPUTS") = py::tuple(inputs);
    m.attr("DEFAULTS") = defaultValues;
    py::list summary;
    for (const auto& field : arcwell::summaryFields) {
        summary.append(field.first);
    }
    m.attr("SUMMARY_FIELDS") = py::tuple(summary);
    py::list path;
    for (const auto& field : arcwell::pathFields) {
        path.append(field.first);
    }
    m.attr("PATH_FIELDS") = py::tuple(path);
}
