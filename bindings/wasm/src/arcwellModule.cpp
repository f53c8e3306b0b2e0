// The C++ API as a WebAssembly module: embind functions that take a shot as
// a JavaScript object of the model's input names and give back the shot as
// `arcwell shot --json --raw` writes it. Failures come back as {error: {kind, message}}, never
// as a C++ exception crossing into JavaScript (which would arrive as a bare
// pointer); arcwell.js turns them into thrown ArcwellErrors.
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <new>
#include <string>

#include "arcwell/arcwell.hpp"
#include "arcwell/model.hpp"

namespace {

using emscripten::val;

// One set of tables per module instance, as the module runs on one thread;
// the Simulator keeps a shot's working storage for the next.
std::unique_ptr<arcwell::Tables> tables;
std::unique_ptr<arcwell::Simulator> simulator;

val failure(const char* kind, const std::string& message)
{
    val error = val::object();
    error.set("kind", kind);
    error.set("message", message);
    val out = val::object();
    out.set("error", error);
    return out;
}

// Runs `work`, or reports its exception by kind: "out-of-range" for a value
// beyond its limits, "invalid-input" for a broken rule, "data" for tables
// that cannot be read, "failed" for a check inside the simulation.
template <class Work>
val guarded(const char* errorKind, Work&& work)
{
    try {
        return work();
    } catch (const arcwell::OutOfRange& e) {
        return failure("out-of-range", e.what());
    } catch (const arcwell::InvalidInput& e) {
        return failure("invalid-input", e.what());
    } catch (const arcwell::Error& e) {
        return failure(errorKind, e.what());
    } catch (const std::bad_alloc&) {
        return failure("failed", "out of memory");
    } catch (const std::exception& e) {
        return failure("failed", e.what());
    }
}

val openTables(const std::string& directory)
{
    return guarded("data", [&] {
        auto loaded = std::make_unique<arcwell::Tables>(std::filesystem::path(directory));
        simulator = std::make_unique<arcwell::Simulator>(*loaded);
        tables = std::move(loaded);
        val surfaces = val::array();
        for (const arcwell::Surface& s : tables->surfaceList()) {
            val surface = val::object();
            surface.set("id", s.id);
            surface.set("name", s.name);
            surface.set("description", s.description);
            surfaces.call<void>("push", surface);
        }
        val out = val::object();
        out.set("surfaces", surfaces);
        return out;
    });
}

// The input's names, units and limits from the model, for forms and checks
// on the JavaScript side.
val inputs()
{
    val list = val::array();
    for (const arcwell::InputDescriptor& d : arcwell::inputDescriptors()) {
        val input = val::object();
        input.set("name", d.name);
        input.set("keyword", d.keyword);
        input.set("help", d.help);
        const bool text = d.quantity == arcwell::Quantity::text;
        input.set("imperial", text ? val::null() : val(arcwell::unitName(d.quantity, arcwell::Units::imperial)));
        input.set("metric", text ? val::null() : val(arcwell::unitName(d.quantity, arcwell::Units::metric)));
        input.set("default", d.defaultImperial ? val(*d.defaultImperial) : val::null());
        input.set("minimum", d.minimum ? val(*d.minimum) : val::null());
        input.set("maximum", d.maximum ? val(*d.maximum) : val::null());
        input.set("minimumExclusive", d.minimumExclusive);
        input.set("maximumExclusive", d.maximumExclusive);
        list.call<void>("push", input);
    }
    return list;
}

std::string textOf(const val& value, const std::string& key)
{
    if (value.isString()) {
        return value.as<std::string>();
    }
    throw arcwell::InvalidInput(key + " must be text, not " + value.typeOf().as<std::string>());
}

// A ShotInput from an object keyed by the model's input names (camelCase,
// or any spelling the model knows: "ball_speed", "ball-speed"); undefined
// and null values are left out, as an input not given.
arcwell::ShotInput shotInputOf(const val& object)
{
    if (object.isNull() || object.isArray() || object.typeOf().as<std::string>() != "object") {
        throw arcwell::InvalidInput("a shot is an object of inputs by name");
    }
    arcwell::ShotInput input;
    const val keys = val::global("Object").call<val>("keys", object);
    const unsigned count = keys["length"].as<unsigned>();
    for (unsigned k = 0; k < count; ++k) {
        const std::string key = keys[k].as<std::string>();
        const val value = object[key];
        if (value.isUndefined() || value.isNull()) {
            continue;
        }
        const arcwell::InputDescriptor* d = arcwell::findInput(key);
        if (d == nullptr) {
            throw arcwell::InvalidInput("unknown input '" + key + "'");
        }
        const std::string name = d->name;
        if (name == "surface") {
            input.surface = value.isNumber() ? std::to_string(value.as<int>()) : textOf(value, key);
        } else if (name == "units") {
            input.units = arcwell::unitsNamed(textOf(value, key));
        } else if (name == "precision") {
            input.precision = arcwell::precisionNamed(textOf(value, key));
        } else if (value.isNumber()) {
            arcwell::setValue(input, *d, value.as<double>());
        } else {
            throw arcwell::InvalidInput(key + " must be a number, not " +
                                        value.typeOf().as<std::string>());
        }
    }
    return input;
}

template <class T>
val typedArray(const char* type, const std::vector<T>& values)
{
    // A copy out of the module's memory, so that the array outlives the
    // next shot (which may grow the memory and move it).
    return val::global(type).new_(emscripten::typed_memory_view(values.size(), values.data()))
        .template call<val>("slice");
}

val pathOf(const arcwell::ResultPath& p)
{
    val path = val::object();
    path.set("t", typedArray("Float64Array", p.t));
    path.set("x", typedArray("Float64Array", p.x));
    path.set("y", typedArray("Float64Array", p.y));
    path.set("z", typedArray("Float64Array", p.z));
    path.set("speed", typedArray("Float64Array", p.speed));
    path.set("spin", typedArray("Float64Array", p.spin));
    std::vector<std::int32_t> phase(p.phase.size());
    for (std::size_t k = 0; k < phase.size(); ++k) {
        phase[k] = static_cast<std::int32_t>(p.phase[k]);
    }
    path.set("phase", typedArray("Int32Array", phase));  // 0 flight, 1 hop, 2 roll
    path.set("hop", typedArray("Int32Array", p.hop));
    return path;
}

// The shot as `arcwell shot --json --raw` writes it, in the model's one
// result schema: the units, the precision, the inputs it was simulated with,
// the named result (resultFields()), the 37 core values, and the path when
// asked for.
val resultOf(const arcwell::ShotInput& in, const arcwell::Result& r, bool withPath)
{
    val units = val::object();
    units.set("system", arcwell::unitsName(r.units));
    val resultUnits = val::object();
    val result = val::object();
    for (const arcwell::ResultField& field : arcwell::resultFields()) {
        if (const std::string unit = arcwell::unitName(field.quantity, r.units); !unit.empty()) {
            resultUnits.set(field.keyword, unit);
        }
        result.set(field.keyword, field.value(r));
    }
    units.set("result", resultUnits);

    val inputs = val::object();
    const std::pair<const char*, double> given[] = {
        {"ball_speed", in.ballSpeed}, {"launch", in.launch},           {"direction", in.direction},
        {"back_spin", r.backSpin},    {"side_spin", r.sideSpin},       {"temperature", r.temperature},
        {"pressure", r.stationPressure}, {"humidity", r.humidity},     {"altitude", r.altitude},
        {"latitude", r.latitude},     {"wind_speed", r.windSpeed},     {"wind_from", r.windFrom},
    };
    for (const auto& [keyword, value] : given) {
        inputs.set(keyword, value);
    }
    // the forms given, as the program echoes them
    if (in.totalSpin && in.spinAxis) {
        inputs.set("total_spin", *in.totalSpin);
        inputs.set("spin_axis", *in.spinAxis);
    }
    if (in.seaLevelPressure) {
        inputs.set("sea_level_pressure", *in.seaLevelPressure);
    }
    inputs.set("pressure_source", arcwell::pressureSourceName(r.pressureSource));
    inputs.set("surface", r.surfaceName);
    inputs.set("surface_id", r.surfaceId);

    val raw = val::object();
    for (const auto& [name, member] : arcwell::summaryFields) {
        raw.set(name, r.raw.summary.*member);
    }

    val out = val::object();
    out.set("schema_version", arcwell::resultSchemaVersion);
    out.set("units", units);
    out.set("precision", arcwell::precisionName(r.precision));
    out.set("inputs", inputs);
    out.set("result", result);
    out.set("raw", raw);
    if (withPath) {
        out.set("path", pathOf(r.path));
    }
    return out;
}

val simulate(const val& input, bool withPath)
{
    return guarded("failed", [&] {
        if (simulator == nullptr) {
            throw arcwell::Error("no tables are open");
        }
        const arcwell::ShotInput shot = shotInputOf(input);
        // without the path when none is asked for, as the program's batch rows
        return resultOf(shot,
                        simulator->simulate(shot, withPath ? arcwell::PathOutput::full
                                                           : arcwell::PathOutput::none),
                        withPath);
    });
}

}  // namespace

EMSCRIPTEN_BINDINGS(arcwell)
{
    emscripten::function("version", +[] { return std::string(ARCWELL_VERSION); });
    emscripten::function("openTables", &openTables);
    emscripten::function("inputs", &inputs);
    emscripten::function("simulate", &simulate);
}
