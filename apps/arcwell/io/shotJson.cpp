#include "io/shotJson.h"

namespace arcwell::app {
double jsonNumber(double value) { return value == 0.0 ? 0.0 : value; }

nlohmann::ordered_json inputsJson(const ResolvedShot& inputs, const Result& r)
{
    const arcwell::ShotInput& in = inputs.input;
    nlohmann::ordered_json json;
    json["ball_speed"] = jsonNumber(in.ballSpeed);
    json["launch"] = jsonNumber(in.launch);
    json["direction"] = jsonNumber(in.direction);
    json["back_spin"] = jsonNumber(r.backSpin);
    json["side_spin"] = jsonNumber(r.sideSpin);
    if (inputs.spinAxisForm) {
        json["total_spin"] = jsonNumber(*in.totalSpin);
        json["spin_axis"] = jsonNumber(*in.spinAxis);
    }
    json["temperature"] = jsonNumber(r.temperature);
    json["pressure"] = jsonNumber(r.stationPressure);
    if (in.seaLevelPressure) {
        json["sea_level_pressure"] = jsonNumber(*in.seaLevelPressure);
    }
    json["pressure_source"] = pressureSourceName(r.pressureSource);
    json["humidity"] = jsonNumber(r.humidity);
    json["altitude"] = jsonNumber(r.altitude);
    json["latitude"] = jsonNumber(r.latitude);
    json["wind_speed"] = jsonNumber(r.windSpeed);
    json["wind_from"] = jsonNumber(r.windFrom);
    json["surface"] = r.surfaceName;
    json["surface_id"] = r.surfaceId;
    return json;
}

nlohmann::ordered_json resultValuesJson(const Result& r)
{
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    for (const ResultField& field : resultFields()) {
        const double value = field.value(r);
        // a count and an id are whole numbers, written as such
        const bool whole = field.quantity == Quantity::count || field.quantity == Quantity::text;
        json[field.keyword] = whole ? nlohmann::ordered_json(static_cast<long long>(value))
                                    : nlohmann::ordered_json(jsonNumber(value));
    }
    return json;
}

nlohmann::ordered_json resultUnitsJson(Units units, bool raw)
{
    nlohmann::ordered_json result = nlohmann::ordered_json::object();
    for (const ResultField& field : resultFields()) {
        if (const std::string unit = unitName(field.quantity, units); !unit.empty()) {
            result[field.keyword] = unit;
        }
    }
    nlohmann::ordered_json json;
    json["system"] = unitsName(units);
    json["result"] = result;
    if (raw) {
        nlohmann::ordered_json rawUnits;
        for (std::size_t k = 0; k < summaryFields.size(); ++k) {
            rawUnits[summaryFields[k].first] = summaryUnits()[k];
        }
        json["raw"] = rawUnits;
    }
    return json;
}

nlohmann::ordered_json rawJson(const Shot& shot)
{
    nlohmann::ordered_json json;
    for (const auto& [name, member] : summaryFields) {
        json[name] = jsonNumber(shot.summary.*member);
    }
    return json;
}

nlohmann::ordered_json shotJson(const ResolvedShot& inputs, const Result& r,
                                const std::filesystem::path& data, bool raw)
{
    nlohmann::ordered_json inputUnits;
    for (const FieldInfo& info : inputFields) {
        if (info.descriptor->quantity != Quantity::text) {
            inputUnits[info.descriptor->keyword] = unitName(info.descriptor->quantity, r.units);
        }
    }
    nlohmann::ordered_json units = resultUnitsJson(r.units, raw);
    nlohmann::ordered_json allUnits;
    allUnits["system"] = units["system"];
    allUnits["inputs"] = inputUnits;
    allUnits["result"] = units["result"];
    if (raw) {
        allUnits["raw"] = units["raw"];
    }

    nlohmann::ordered_json json;
    json["schema_version"] = resultSchemaVersion;
    json["units"] = allUnits;
    json["precision"] = precisionName(r.precision);
    json["inputs"] = inputsJson(inputs, r);
    json["result"] = resultValuesJson(r);
    if (raw) {
        json["raw"] = rawJson(r.raw);
    }
    json["data"] = data.string();
    return json;
}

}  // namespace arcwell::app
