// The C++ API as a WebAssembly module: embind functions that take a shot as
// a JavaScript object of the model's input names and give back the model's
// Result as an object. Failures come back as {error: {kind, message}}, never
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
            arcwell::setNumber(input, *d, value.as<double>());
        } else {
            throw arcwell::InvalidInput(key + " must be a number, not " +
                                        value.typeOf().as<std::string>());
        }
    }
    return input;
}

const char* precisionText(arcwell::Precision p)
{
    switch (p) {
    case arcwell::Precision::fast: return "fast";
    case arcwell::Precision::reference: return "reference";
    case arcwell::Precision::exact: break;
    }
    return "exact";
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

val resultOf(const arcwell::Result& r, bool withPath)
{
    val out = val::object();
    out.set("units", r.units == arcwell::Units::metric ? "metric" : "imperial");
    out.set("precision", precisionText(r.precision));
    const std::pair<const char*, double> numbers[] = {
        {"carry", r.carry},
        {"total", r.total},
        {"carryOffline", r.carryOffline},
        {"totalOffline", r.totalOffline},
        {"apexHeight", r.apexHeight},
        {"apexDistance", r.apexDistance},
        {"landingAngle", r.landingAngle},
        {"landingSpeed", r.landingSpeed},
        {"landingSpin", r.landingSpin},
        {"hangTime", r.hangTime},
        {"hops", static_cast<double>(r.hops)},
        {"roll", r.roll},
        {"run", r.run},
        {"backSpin", r.backSpin},
        {"sideSpin", r.sideSpin},
        {"temperature", r.temperature},
        {"humidity", r.humidity},
        {"altitude", r.altitude},
        {"latitude", r.latitude},
        {"windSpeed", r.windSpeed},
        {"windFrom", r.windFrom},
        {"stationPressure", r.stationPressure},
        {"airDensity", r.airDensity},
        {"surfaceId", static_cast<double>(r.surfaceId)},
    };
    for (const auto& [name, value] : numbers) {
        out.set(name, value);
    }
    out.set("pressureSource", arcwell::pressureSourceName(r.pressureSource));
    out.set("surfaceName", r.surfaceName);
    val summary = val::object();
    for (const auto& [name, member] : arcwell::summaryFields) {
        summary.set(name, r.raw.summary.*member);
    }
    out.set("summary", summary);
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
        return resultOf(simulator->simulate(shotInputOf(input)), withPath);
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
