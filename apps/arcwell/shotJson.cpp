#include "shotJson.h"

#include "units.h"

namespace arcwell::app {

nlohmann::ordered_json inputsJson(const ResolvedShot& inputs, const ShotInput& given)
{
    const Launch& l = inputs.launch;
    nlohmann::ordered_json json;
    json["ball-speed"] = l.ballSpeed;
    json["launch"] = l.launchAngle;
    json["direction"] = l.direction;
    json["back-spin"] = l.backSpin;
    json["side-spin"] = l.sideSpin;
    if (inputs.spinAxisForm) {
        json["total-spin"] = given[Field::totalSpin].value_or(0.0);
        json["spin-axis"] = given[Field::spinAxis].value_or(0.0);
    }
    for (const FieldInfo& info : inputFields) {
        if (info.condition != nullptr) {
            json[info.name] = inputs.conditions.*info.condition;
        }
    }
    json["surface"] = inputs.conditions.surface;
    return json;
}

nlohmann::ordered_json shotJson(const ResolvedShot& inputs, const ShotInput& given,
                                const Shot& shot, const std::filesystem::path& data)
{
    nlohmann::ordered_json json;
    json["inputs"] = inputsJson(inputs, given);
    json["data"] = data.string();
    nlohmann::ordered_json summary;
    for (const auto& [name, member] : summaryFields) {
        summary[name] = shot.summary.*member;
    }
    json["summary"] = summary;
    json["aeroAngle"] = shot.aeroAngle;

    nlohmann::ordered_json inputUnits;
    for (const FieldInfo& info : inputFields) {
        inputUnits[info.name] = info.unit;
    }
    nlohmann::ordered_json summaryUnitsJson;
    for (std::size_t k = 0; k < summaryFields.size(); ++k) {
        summaryUnitsJson[summaryFields[k].first] = summaryUnits[k];
    }
    json["units"] = {{"inputs", inputUnits}, {"summary", summaryUnitsJson}, {"aeroAngle", "rad"}};
    return json;
}

}  // namespace arcwell::app
