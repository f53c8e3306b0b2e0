#include "io/shotJson.h"

#include "io/units.h"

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

nlohmann::ordered_json shotJson(const ResolvedShot& inputs, const Result& r,
                                const std::filesystem::path& data)
{
    nlohmann::ordered_json inputUnits;
    for (const FieldInfo& info : inputFields) {
        if (info.descriptor->quantity != Quantity::text) {
            inputUnits[info.descriptor->keyword] = unitName(info.descriptor->quantity, r.units);
        }
    }
    nlohmann::ordered_json result;
    nlohmann::ordered_json resultUnits;
    for (const ResultField& field : resultFields) {
        result[field.keyword] = jsonNumber(field.value(r));
        resultUnits[field.keyword] = unitOf(field, r.units);
    }
    nlohmann::ordered_json raw;
    nlohmann::ordered_json rawUnits;
    for (std::size_t k = 0; k < summaryFields.size(); ++k) {
        raw[summaryFields[k].first] = jsonNumber(r.raw.summary.*summaryFields[k].second);
        rawUnits[summaryFields[k].first] = summaryUnits[k];
    }

    nlohmann::ordered_json json;
    json["units"] = {{"system", unitsName(r.units)},
                     {"inputs", inputUnits},
                     {"result", resultUnits},
                     {"raw", rawUnits},
                     {"aeroAngle", "rad"}};
    json["precision"] = precisionName(r.precision);
    json["inputs"] = inputsJson(inputs, r);
    json["result"] = result;
    json["raw"] = raw;
    json["aeroAngle"] = jsonNumber(r.raw.aeroAngle);
    json["data"] = data.string();
    return json;
}

}  // namespace arcwell::app
