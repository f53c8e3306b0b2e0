// The native half of the Python package: tables, one shot, and a batch, over
// the C++ API's public model. Shots run with the interpreter lock released.
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>
#include <pybind11/stl/filesystem.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "arcwell/arcwell.hpp"
#include "arcwell/optimize.hpp"
#include "batch.h"
#include "openConnect.h"
#include "shotInput.h"

namespace py = pybind11;
using namespace pybind11::literals;

namespace arcwell::python {
namespace {

// Hands the vector's buffer to numpy without a copy; the capsule owns it.
template <typename T>
py::array_t<T> arrayOf(std::vector<T>&& values)
{
    // The unique_ptr keeps the vector until the capsule exists, so a throw while the capsule is
    // built still frees it. Releasing earlier would leak in that case; not releasing at all would
    // free the vector twice.
    auto owner = std::make_unique<std::vector<T>>(std::move(values));
    std::vector<T>* raw = owner.get();
    py::capsule capsule(raw, [](void* p) { delete static_cast<std::vector<T>*>(p); });
    owner.release();
    // Passing the capsule as the base object is what makes numpy refer to this buffer; without a
    // base, pybind11 would copy the data.
    return py::array_t<T>(static_cast<py::ssize_t>(raw->size()), raw->data(), capsule);
}

// An unknown name is a fault of the Python wrapper, so it is reported
// rather than ignored.
const InputDescriptor& inputNamed(const std::string& name)
{
    const InputDescriptor* descriptor = findInput(name);
    if (descriptor == nullptr) {
        throw py::key_error("unknown shot input: " + name);
    }
    return *descriptor;
}

bool isText(const InputDescriptor& descriptor) { return descriptor.quantity == Quantity::text; }

// The surface keyword: a name, or an id as an int (or a whole float).
std::string surfaceOf(const py::handle& value)
{
    if (py::isinstance<py::str>(value)) {
        return value.cast<std::string>();
    }
    // Python's bool is a subclass of int, so without this test True would convert to 1.0 and pick
    // the surface with id 1.
    if (py::isinstance<py::bool_>(value)) {
        throw py::type_error("surface must be a name or an id, not a bool");
    }
    return surfaceText(value.cast<double>());
}

// Keyword values by name; None stands for a keyword not given.
ShotInput inputOf(const py::dict& inputs, const std::string& units, const std::string& precision)
{
    ShotInput input;
    input.units = unitsOf(units);
    input.precision = precisionOf(precision);
    for (const auto& [key, value] : inputs) {
        const InputDescriptor& descriptor = inputNamed(key.cast<std::string>());
        if (value.is_none()) {
            continue;
        }
        if (std::string_view(descriptor.name) == "surface") {
            input.surface = surfaceOf(value);
        } else {
            setValue(input, descriptor, value.cast<double>());
        }
    }
    return input;
}

py::dict resultDict(Result&& result)
{
    py::dict out;
    for (const ResultField& field : resultFields()) {
        out[field.keyword] = field.value(result);
    }
    out["hops"] = result.hops;
    out["surface_id"] = result.surfaceId;
    out["surface_name"] = result.surfaceName;
    out["pressure_source"] = pressureSourceName(result.pressureSource);

    ResultPath& p = result.path;
    py::list phases;
    for (const Phase phase : p.phase) {
        phases.append(phaseName(phase));
    }
    py::dict path;
    path["t"] = arrayOf(std::move(p.t));
    path["x"] = arrayOf(std::move(p.x));
    path["y"] = arrayOf(std::move(p.y));
    path["z"] = arrayOf(std::move(p.z));
    path["speed"] = arrayOf(std::move(p.speed));
    path["spin"] = arrayOf(std::move(p.spin));
    path["phase"] = phases;
    path["hop"] = arrayOf(std::move(p.hop));
    out["path"] = path;

    Shot& raw = result.raw;
    py::tuple summary(summaryFields.size());
    for (std::size_t f = 0; f < summaryFields.size(); ++f) {
        summary[f] = raw.summary.*summaryFields[f].second;
    }
    py::dict rawPath;
    for (const auto& [name, field] : pathFields) {
        rawPath[name] = arrayOf(std::move(raw.path.*field));
    }
    out["summary"] = summary;
    out["raw_path"] = rawPath;
    out["aero_angle"] = raw.aeroAngle;
    return out;
}

py::dict simulateOne(const Tables& tables, const py::dict& inputs, const std::string& units,
                     const std::string& precision)
{
    // The dict must be read here, while the interpreter lock is held; from then on the shot is
    // plain C++ data and can run without the lock. The inner block ends before resultDict creates
    // Python objects, and an exception from simulate also takes the lock back as it unwinds.
    const ShotInput input = inputOf(inputs, units, precision);
    Result result;
    {
        py::gil_scoped_release released;
        result = simulate(input, tables);
    }
    return resultDict(std::move(result));
}

using Range = std::pair<double, double>;

std::optional<Interval> intervalOf(const std::optional<Range>& range)
{
    return range ? std::optional<Interval>(Interval{range->first, range->second}) : std::nullopt;
}

// The optimum's numbers, its shot as simulate() gives it and the optimum's
// inputs (launch and the spin form it was simulated with).
py::dict optimizeOne(const Tables& tables, const py::dict& conditions, const std::string& units,
                     const std::string& precision, const std::string& objective, Range launch,
                     Range spin, const std::optional<Range>& landingAngle,
                     const std::optional<Range>& apexHeight,
                     const std::optional<double>& targetOffline, Range spinAxis, int maxShots)
{
    OptimizeRequest request;
    request.shot = inputOf(conditions, units, precision);
    const std::optional<Objective> found = findObjective(objective);
    if (!found) {
        throw py::value_error("objective must be \"carry\" or \"total\", not \"" + objective + "\"");
    }
    request.objective = *found;
    request.launch = {launch.first, launch.second};
    request.spin = {spin.first, spin.second};
    request.landingAngle = intervalOf(landingAngle);
    request.apexHeight = intervalOf(apexHeight);
    request.targetOffline = targetOffline;
    request.spinAxis = {spinAxis.first, spinAxis.second};
    request.maxShots = maxShots;
    Optimum optimum;
    {
        py::gil_scoped_release released;
        optimum = optimize(request, tables);
    }
    py::list bounds;
    for (const ActiveBound& b : optimum.bounds) {
        bounds.append(py::make_tuple(b.name, b.upper ? "high" : "low", b.limit));
    }
    const Neighbourhood& n = optimum.neighbourhood;
    py::dict out("launch"_a = optimum.launch, "spin"_a = optimum.spin,
                 "spin_axis"_a = optimum.spinAxis, "value"_a = optimum.value,
                 "feasible"_a = optimum.feasible, "shots"_a = optimum.shots, "bounds"_a = bounds);
    out["neighbourhood"] = py::dict("launch_step"_a = n.launchStep, "spin_step"_a = n.spinStep,
                                    "launch_down"_a = n.launchDown, "launch_up"_a = n.launchUp,
                                    "spin_down"_a = n.spinDown, "spin_up"_a = n.spinUp);
    py::dict inputs;
    inputs["launch"] = optimum.input.launch;
    for (const char* keyword : {"back_spin", "total_spin", "spin_axis"}) {
        if (const auto value = givenValue(optimum.input, *findInput(keyword))) {
            inputs[keyword] = *value;
        }
    }
    out["inputs"] = inputs;
    out["result"] = resultDict(std::move(optimum.result));
    return out;
}

using Column = py::array_t<double, py::array::c_style | py::array::forcecast>;

// A table's column header as the model reads it: (keyword, the units its
// header states or None, the scale of its unit, named as an export names it),
// or None for a column that is no input. `mapping` is the user's own.
py::object inputColumnOf(const std::string& header,
                         const std::vector<std::pair<std::string, std::string>>& mapping)
{
    std::vector<ColumnMapping> own;
    for (const auto& [from, to] : mapping) {
        own.push_back({from, to});
    }
    const InputColumn column = inputColumn(header, own);
    if (column.input == nullptr) {
        return py::none();
    }
    py::object units = py::none();
    if (column.units) {
        units = py::str(unitsName(*column.units));
    }
    return py::make_tuple(column.input->keyword, units, column.scale, column.alias);
}

// `values` of input `keyword`, times `scale`, from `from` units into `to`.
py::array_t<double> convertedColumn(const Column& values, const std::string& keyword, double scale,
                                    const std::string& from, const std::string& to)
{
    const InputDescriptor& descriptor = inputNamed(keyword);
    const Units source = unitsNamed(from);
    const Units target = unitsNamed(to);
    py::array_t<double> out(values.size());
    double* into = out.mutable_data();
    for (py::ssize_t k = 0; k < values.size(); ++k) {
        into[k] = convertUnits(values.data()[k] * scale, descriptor.quantity, source, target);
    }
    return out;
}

// Returns the values, one row of batchValues per shot, and the failed rows
// as (row, message) pairs. `surfaces` is None or a list of one name or id
// per row.
py::tuple simulateMany(const Tables& tables, const py::dict& table,
                       const std::optional<std::vector<std::string>>& surfaces, std::size_t rows,
                       unsigned jobs, const std::string& units, const std::string& precision)
{
    BatchInputs inputs;
    inputs.units = unitsOf(units);
    inputs.precision = precisionOf(precision);
    std::vector<Column> held;  // keeps the buffers alive while the lock is released
    held.reserve(table.size());
    for (const auto& [key, value] : table) {
        const auto name = key.cast<std::string>();
        const InputDescriptor& descriptor = inputNamed(name);
        Column column = Column::ensure(value);
        if (isText(descriptor) || !column || column.ndim() != 1 ||
            static_cast<std::size_t>(column.size()) != rows) {
            throw py::value_error("column " + name + " is not a vector of " +
                                  std::to_string(rows) + " numbers");
        }
        inputs.numbers.emplace_back(&descriptor, column.data());
        held.push_back(std::move(column));
    }
    if (surfaces) {
        if (surfaces->size() != rows) {
            throw py::value_error("the surface column does not have " + std::to_string(rows) +
                                  " rows");
        }
        inputs.surfaces = &*surfaces;
    }
    checkColumns(inputs, tables);

    py::array_t<double> values({static_cast<py::ssize_t>(rows),
                                static_cast<py::ssize_t>(batchValues())});
    double* out = values.mutable_data();
    bool interrupted = false;
    std::vector<RowError> errors;
    {
        py::gil_scoped_release released;
        // Ctrl-C is looked for at most every 20 ms, not after every shot:
        // the calling thread need not take the interpreter lock thousands of
        // times a second to answer it in time.
        auto checked = std::chrono::steady_clock::now();
        errors = runBatch(inputs, rows, tables, jobs, out, [&interrupted, &checked] {
            const auto now = std::chrono::steady_clock::now();
            if (now - checked < std::chrono::milliseconds(20)) {
                return false;
            }
            checked = now;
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
    return py::make_tuple(values, failed);
}

py::object optionalNumber(const std::optional<double>& value)
{
    // Both branches are wrapped in py::object because the conditional operator needs one common
    // type.
    return value ? py::object(py::float_(*value)) : py::object(py::none());
}

py::list inputSchema()
{
    py::list schema;
    for (const InputDescriptor& d : inputDescriptors()) {
        py::dict entry;
        entry["keyword"] = d.keyword;
        entry["flag"] = d.flag;
        entry["name"] = d.name;
        entry["help"] = d.help;
        entry["text"] = isText(d);
        // Text has no unit, so it gets an empty string. The default and limits below are imperial
        // figures whatever units a shot uses.
        entry["unit_imperial"] = isText(d) ? "" : unitName(d.quantity, Units::imperial);
        entry["unit_metric"] = isText(d) ? "" : unitName(d.quantity, Units::metric);
        entry["default"] = optionalNumber(d.defaultImperial);
        entry["minimum"] = optionalNumber(d.minimum);
        entry["maximum"] = optionalNumber(d.maximum);
        entry["minimum_exclusive"] = d.minimumExclusive;
        schema.append(entry);
    }
    return schema;
}

// An exception class of the package, with its bases.
py::object exceptionType(py::module_& m, const char* name, py::tuple bases)
{
    // PyErr_NewException needs a dotted name and takes the part before the dot as the class's
    // module, so tracebacks show arcwell and not _arcwell.
    const std::string qualified = std::string("arcwell.") + name;
    // The call returns a new reference, which steal adopts without adding another; null means a
    // Python error is already set, and the throw below passes it on.
    py::object type = py::reinterpret_steal<py::object>(
        PyErr_NewException(qualified.c_str(), bases.ptr(), nullptr));
    if (!type) {
        throw py::error_already_set();
    }
    m.attr(name) = type;
    return type;
}

// Raises `type` with the plain message as its text and the C interface's
// report as its `report` attribute.
void raise(py::handle type, const Error& error)
{
    // The instance is built by hand, rather than set from a message, so that report can be
    // attached before the error becomes pending.
    py::object instance = type(error.what());
    instance.attr("report") = error.report();
    PyErr_SetObject(type.ptr(), instance.ptr());
}

}  // namespace
}  // namespace arcwell::python

PYBIND11_MODULE(_arcwell, m)
{
    using namespace arcwell::python;
    m.doc() = "Native core of the arcwell package; use the package, not this module.";

    // Limit violations and broken rules are also ValueErrors, as Python
    // reports a bad argument; every failure of the library is an Error.
    // The types live as long as the interpreter; the module keeps a reference.
    static py::handle error =
        exceptionType(m, "Error", py::make_tuple(py::handle(PyExc_Exception))).release();
    static py::handle invalid =
        exceptionType(m, "InvalidInput", py::make_tuple(error, py::handle(PyExc_ValueError)))
            .release();
    static py::handle outOfRange =
        exceptionType(m, "OutOfRange", py::make_tuple(error, py::handle(PyExc_ValueError)))
            .release();
    py::register_exception_translator([](std::exception_ptr thrown) {
        try {
            if (thrown) {
                std::rethrow_exception(thrown);
            }
        } catch (const arcwell::OutOfRange& e) {
            raise(outOfRange, e);
        } catch (const arcwell::InvalidInput& e) {
            raise(invalid, e);
        } catch (const arcwell::Error& e) {
            raise(error, e);
        }
    });

    py::class_<arcwell::Tables>(m, "Tables")
        .def(py::init<const std::filesystem::path&, const std::filesystem::path&>(),
             py::arg("aero_file"), py::arg("ground_file"),
             py::call_guard<py::gil_scoped_release>())
        .def_static("installed_data_directory", &arcwell::Tables::installedDataDirectory)
        .def_property_readonly("surfaces", &arcwell::Tables::surfaces)
        .def_property_readonly("surface_list", [](const arcwell::Tables& tables) {
            py::list out;
            for (const arcwell::Surface& s : tables.surfaceList()) {
                out.append(py::make_tuple(s.id, s.name, s.description));
            }
            return out;
        });

    m.def("simulate", &simulateOne, py::arg("tables"), py::arg("inputs"), py::arg("units"),
          py::arg("precision"));
    m.def("simulate_many", &simulateMany, py::arg("tables"), py::arg("table"),
          py::arg("surfaces"), py::arg("rows"), py::arg("jobs"), py::arg("units"),
          py::arg("precision"));

    m.def("optimize", &optimizeOne, py::arg("tables"), py::arg("conditions"), py::arg("units"),
          py::arg("precision"), py::arg("objective"), py::arg("launch"), py::arg("spin"),
          py::arg("landing_angle"), py::arg("apex_height"), py::arg("target_offline"),
          py::arg("spin_axis"), py::arg("max_shots"));

    m.def("open_connect_keywords", &openConnectKeywords, py::arg("ball"), py::arg("units"));
    m.def("input_column", &inputColumnOf, py::arg("header"), py::arg("mapping"));
    m.def("converted_column", &convertedColumn, py::arg("values"), py::arg("keyword"),
          py::arg("scale"), py::arg("from_units"), py::arg("to_units"));
    m.attr("SCHEMA_VERSION") = arcwell::resultSchemaVersion;

    m.attr("INPUTS") = inputSchema();
    py::list results;
    for (const arcwell::ResultField& field : arcwell::resultFields()) {
        results.append(field.keyword);
    }
    m.attr("RESULT_FIELDS") = py::tuple(results);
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
