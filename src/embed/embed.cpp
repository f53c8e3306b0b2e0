// The embedding C interface: each exported call checks its records, hands
// the work to the C++ API's shot model and turns every exception into a
// status code and the thread's message, so that no failure crosses into a
// host that cannot catch it.
#include "arcwell/embed.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <cstring>
#include <exception>
#include <new>
#include <string>
#include <vector>

#include "arcwell/arcwell.hpp"
#include "arcwell/model.hpp"

struct aw_tables {
    explicit aw_tables(arcwell::Tables t) : tables(std::move(t))
    {
        for (const arcwell::Surface& surface : tables.surfaceList()) {
            ids.push_back(surface.id);
            names.push_back(surface.name);
        }
    }

    arcwell::Tables tables;
    std::vector<std::int32_t> ids;
    std::vector<std::string> names;
};

namespace {

thread_local std::string lastMessage;

aw_status fail(aw_status status, std::string message)
{
    lastMessage = std::move(message);
    return status;
}

// The message and status of the exception in flight.
aw_status failWithCurrentException()
{
    try {
        throw;
    } catch (const arcwell::OutOfRange& e) {
        return fail(AW_OUT_OF_RANGE, e.what());
    } catch (const arcwell::InvalidInput& e) {
        return fail(AW_INVALID_INPUT, e.what());
    } catch (const arcwell::Error& e) {
        return fail(AW_FAILED, e.what());
    } catch (const std::bad_alloc&) {
        return fail(AW_NO_MEMORY, "out of memory");
    } catch (const std::exception& e) {
        return fail(AW_FAILED, e.what());
    } catch (...) {
        return fail(AW_FAILED, "unknown failure");
    }
}

// The least a record can be: its size and the field beside it. A record of
// an earlier, shorter layout is read up to its size.
constexpr std::uint32_t smallestRecord = 8;

// The host's record as this library's: its bytes up to the size it states,
// the defaults of the init past them.
template <class Record>
bool readRecord(const Record* given, Record& record, void (*init)(Record*, std::uint32_t))
{
    if (given == nullptr || given->size < smallestRecord) {
        return false;
    }
    init(&record, sizeof(Record));
    std::memcpy(&record, given, std::min<std::size_t>(given->size, sizeof(Record)));
    record.size = sizeof(Record);
    return true;
}

// `record` into the host's, no further than the size it states.
template <class Record>
void writeRecord(const Record& record, Record* into)
{
    const std::uint32_t size = into->size;
    std::memcpy(into, &record, std::min<std::size_t>(size, sizeof(Record)));
    into->size = size;
}

// Sets the defaults of a record of the host's `size`.
template <class Record>
void initRecord(Record* into, std::uint32_t size, const Record& defaults)
{
    if (into == nullptr || size < smallestRecord) {
        return;
    }
    std::memcpy(into, &defaults, std::min<std::size_t>(size, sizeof(Record)));
    into->size = size;
}

// NaN for a condition not given: the schema's default in the record's units.
std::optional<double> given(double value)
{
    return std::isnan(value) ? std::nullopt : std::optional<double>(value);
}

// The conditions the C record names as the model's keywords do: the one
// place where a field of the record meets its input.
struct ConditionField {
    const char* keyword;
    double aw_conditions::*member;

    const arcwell::InputDescriptor& input() const { return *arcwell::findInput(keyword); }
};
constexpr ConditionField conditionFields[] = {
    {"temperature", &aw_conditions::temperature}, {"humidity", &aw_conditions::humidity},
    {"altitude", &aw_conditions::altitude},       {"latitude", &aw_conditions::latitude},
    {"wind_speed", &aw_conditions::wind_speed},   {"wind_from", &aw_conditions::wind_from},
};

arcwell::ShotInput shotInputOf(const aw_launch& launch, const aw_conditions& conditions)
{
    using arcwell::InvalidInput;
    arcwell::ShotInput input;
    switch (conditions.units) {
    case AW_IMPERIAL: input.units = arcwell::Units::imperial; break;
    case AW_METRIC: input.units = arcwell::Units::metric; break;
    default: throw InvalidInput("units " + std::to_string(conditions.units) +
                                " is neither AW_IMPERIAL (0) nor AW_METRIC (1)");
    }
    switch (conditions.precision) {
    case AW_EXACT: input.precision = arcwell::Precision::exact; break;
    case AW_FAST: input.precision = arcwell::Precision::fast; break;
    case AW_REFERENCE: input.precision = arcwell::Precision::reference; break;
    default: throw InvalidInput("precision " + std::to_string(conditions.precision) +
                                " is none of AW_EXACT (0), AW_FAST (1), AW_REFERENCE (2)");
    }

    input.ballSpeed = launch.ball_speed;
    input.launch = launch.launch;
    input.direction = launch.direction;
    switch (launch.spin_form) {
    case AW_BACK_AND_SIDE_SPIN:
        input.backSpin = launch.back_spin;
        input.sideSpin = launch.side_spin;
        break;
    case AW_TOTAL_SPIN_AND_AXIS:
        input.totalSpin = launch.total_spin;
        input.spinAxis = launch.spin_axis;
        break;
    default:
        throw InvalidInput("spin_form " + std::to_string(launch.spin_form) +
                           " is neither AW_BACK_AND_SIDE_SPIN (0) nor AW_TOTAL_SPIN_AND_AXIS (1)");
    }

    if (conditions.pressure_form != AW_STANDARD_ATMOSPHERE && std::isnan(conditions.pressure)) {
        throw InvalidInput("pressure_form " + std::to_string(conditions.pressure_form) +
                           " reads the pressure, which is not given (NaN)");
    }
    switch (conditions.pressure_form) {
    case AW_STANDARD_ATMOSPHERE: break;
    case AW_STATION_PRESSURE: input.pressure = conditions.pressure; break;
    case AW_SEA_LEVEL_PRESSURE: input.seaLevelPressure = conditions.pressure; break;
    default:
        throw InvalidInput("pressure_form " + std::to_string(conditions.pressure_form) +
                           " is none of AW_STANDARD_ATMOSPHERE (0), AW_STATION_PRESSURE (1), "
                           "AW_SEA_LEVEL_PRESSURE (2)");
    }
    for (const ConditionField& field : conditionFields) {
        if (const std::optional<double> value = given(conditions.*field.member)) {
            arcwell::setValue(input, field.input(), *value);
        }
    }
    input.surface = conditions.surface_name != nullptr ? std::string(conditions.surface_name)
                                                       : std::to_string(conditions.surface_id);
    return input;
}

// The C codes in the order of the model's enums.
constexpr std::int32_t pressureFormCodes[] = {AW_STATION_PRESSURE, AW_SEA_LEVEL_PRESSURE,
                                              AW_STANDARD_ATMOSPHERE};
constexpr std::int32_t precisionCodes[] = {AW_EXACT, AW_FAST, AW_REFERENCE};
constexpr std::int32_t phaseCodes[] = {AW_FLIGHT, AW_HOP, AW_ROLL};

template <class Enum, std::size_t N>
std::int32_t codeOf(const std::int32_t (&codes)[N], Enum value)
{
    return codes[static_cast<std::size_t>(value)];
}

std::int32_t pressureFormOf(arcwell::PressureSource source)
{
    return codeOf(pressureFormCodes, source);
}
std::int32_t precisionOf(arcwell::Precision precision) { return codeOf(precisionCodes, precision); }
std::int32_t phaseOf(arcwell::Phase phase) { return codeOf(phaseCodes, phase); }

void fillResult(const arcwell::Result& r, aw_result& out)
{
    aw_result_init_sized(&out, sizeof out);
    out.hops = r.hops;
    out.carry = r.carry;
    out.total = r.total;
    out.carry_offline = r.carryOffline;
    out.total_offline = r.totalOffline;
    out.apex_height = r.apexHeight;
    out.apex_distance = r.apexDistance;
    out.landing_angle = r.landingAngle;
    out.landing_speed = r.landingSpeed;
    out.landing_spin = r.landingSpin;
    out.hang_time = r.hangTime;
    out.roll = r.roll;
    out.run = r.run;
    out.station_pressure = r.stationPressure;
    out.air_density = r.airDensity;
    out.surface_id = r.surfaceId;
    out.pressure_source = pressureFormOf(r.pressureSource);
    out.units = r.units == arcwell::Units::metric ? AW_METRIC : AW_IMPERIAL;
    out.precision = precisionOf(r.precision);
    for (std::size_t k = 0; k < arcwell::summaryFields.size(); ++k) {
        out.summary[k] = r.raw.summary.*arcwell::summaryFields[k].second;
    }
}

template <class T, class U>
void copyInto(T* destination, const std::vector<U>& source)
{
    if (destination != nullptr) {
        std::copy(source.begin(), source.end(), destination);
    }
}

aw_status fillPath(const arcwell::ResultPath& p, aw_path& out)
{
    out.count = static_cast<std::uint32_t>(p.size());
    if (p.size() > out.capacity) {
        return fail(AW_PATH_TOO_SMALL, "the path has " + std::to_string(p.size()) +
                                           " samples and its arrays hold " +
                                           std::to_string(out.capacity));
    }
    copyInto(out.t, p.t);
    copyInto(out.x, p.x);
    copyInto(out.y, p.y);
    copyInto(out.z, p.z);
    copyInto(out.speed, p.speed);
    copyInto(out.spin, p.spin);
    if (out.phase != nullptr) {
        std::transform(p.phase.begin(), p.phase.end(), out.phase, phaseOf);
    }
    copyInto(out.hop, p.hop);
    return AW_OK;
}

}  // namespace

extern "C" {

const char* aw_version(void) { return ARCWELL_VERSION; }

const char* aw_last_message(void) { return lastMessage.c_str(); }

void aw_launch_init_sized(aw_launch* launch, uint32_t size)
{
    aw_launch defaults{};
    defaults.spin_form = AW_BACK_AND_SIDE_SPIN;
    initRecord(launch, size, defaults);
}

void aw_conditions_init_sized(aw_conditions* conditions, uint32_t size)
{
    aw_conditions defaults{};
    defaults.units = AW_IMPERIAL;
    defaults.precision = AW_FAST;
    defaults.pressure_form = AW_STANDARD_ATMOSPHERE;
    // The schema's defaults, so that the C records cannot drift from them;
    // the temperature's differs by the units, chosen after the init.
    for (const ConditionField& field : conditionFields) {
        defaults.*field.member = field.input().defaultImperial.value_or(0.0);
    }
    constexpr double notGiven = std::numeric_limits<double>::quiet_NaN();
    defaults.temperature = notGiven;
    defaults.pressure = notGiven;
    defaults.surface_id = arcwell::Conditions{}.surface;
    defaults.surface_name = nullptr;
    initRecord(conditions, size, defaults);
}

void aw_result_init_sized(aw_result* result, uint32_t size)
{
    initRecord(result, size, aw_result{});
}

void aw_path_init_sized(aw_path* path, uint32_t size) { initRecord(path, size, aw_path{}); }

void(aw_launch_init)(aw_launch* launch) { aw_launch_init_sized(launch, sizeof(aw_launch)); }

void(aw_conditions_init)(aw_conditions* conditions)
{
    aw_conditions_init_sized(conditions, sizeof(aw_conditions));
}

void(aw_result_init)(aw_result* result) { aw_result_init_sized(result, sizeof(aw_result)); }

void(aw_path_init)(aw_path* path) { aw_path_init_sized(path, sizeof(aw_path)); }

aw_status aw_tables_open(const char* directory, aw_tables** tables)
{
    if (tables == nullptr) {
        return fail(AW_INVALID_INPUT, "aw_tables_open: tables is NULL");
    }
    *tables = nullptr;
    try {
        arcwell::Tables loaded =
            directory != nullptr ? arcwell::Tables(directory) : arcwell::Tables();
        *tables = new aw_tables(std::move(loaded));
        return AW_OK;
    } catch (const arcwell::Error& e) {
        return fail(AW_DATA_ERROR, e.what());
    } catch (...) {
        return failWithCurrentException();
    }
}

void aw_tables_close(aw_tables* tables) { delete tables; }

int32_t aw_surface_count(const aw_tables* tables)
{
    return tables != nullptr ? static_cast<std::int32_t>(tables->ids.size()) : 0;
}

aw_status aw_surface(const aw_tables* tables, int32_t index, int32_t* id, const char** name)
{
    if (tables == nullptr || index < 0 || static_cast<std::size_t>(index) >= tables->ids.size()) {
        return fail(AW_INVALID_INPUT, "aw_surface: no surface at index " + std::to_string(index));
    }
    const auto k = static_cast<std::size_t>(index);
    if (id != nullptr) {
        *id = tables->ids[k];
    }
    if (name != nullptr) {
        *name = tables->names[k].c_str();
    }
    return AW_OK;
}

aw_status aw_simulate(const aw_tables* tables, const aw_launch* launch,
                      const aw_conditions* conditions, aw_result* result, aw_path* path)
{
    if (result == nullptr || result->size < smallestRecord) {
        return fail(AW_INVALID_INPUT, "aw_simulate: result is NULL or not initialised "
                                      "with aw_result_init");
    }
    aw_result filled;
    aw_result_init_sized(&filled, sizeof filled);
    writeRecord(filled, result);
    if (tables == nullptr) {
        return fail(AW_INVALID_INPUT, "aw_simulate: tables is NULL");
    }
    aw_launch ownLaunch;
    aw_conditions ownConditions;
    if (!readRecord(launch, ownLaunch, aw_launch_init_sized) ||
        !readRecord(conditions, ownConditions, aw_conditions_init_sized)) {
        return fail(AW_INVALID_INPUT, "aw_simulate: launch or conditions is NULL or not "
                                      "initialised with aw_launch_init / aw_conditions_init");
    }
    aw_path ownPath;
    if (path != nullptr && !readRecord(path, ownPath, aw_path_init_sized)) {
        return fail(AW_INVALID_INPUT, "aw_simulate: path is not initialised with aw_path_init");
    }
    try {
        const arcwell::Result shot =
            arcwell::simulate(shotInputOf(ownLaunch, ownConditions), tables->tables,
                              path != nullptr ? arcwell::PathOutput::full : arcwell::PathOutput::none);
        fillResult(shot, filled);
        writeRecord(filled, result);
        if (path == nullptr) {
            return AW_OK;
        }
        const aw_status status = fillPath(shot.path, ownPath);
        writeRecord(ownPath, path);
        return status;
    } catch (...) {
        aw_result_init_sized(&filled, sizeof filled);
        writeRecord(filled, result);
        return failWithCurrentException();
    }
}

}  // extern "C"
