#include "io/shotInput.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "io/exitStatus.h"
#include "io/receivedText.h"
#include "io/numberText.h"

namespace arcwell::app {
namespace {

const char* textUnit(std::string_view name)
{
    if (name == "surface") {
        return "NAME|ID";
    }
    if (name == "precision") {
        return "exact|fast|reference";
    }
    return "imperial|metric";
}

double Conditions::*conditionOf(std::string_view name)
{
    const std::pair<std::string_view, double Conditions::*> fields[] = {
        {"temperature", &Conditions::temperature}, {"pressure", &Conditions::pressure},
        {"humidity", &Conditions::humidity},       {"altitude", &Conditions::altitude},
        {"latitude", &Conditions::latitude},       {"windSpeed", &Conditions::windSpeed},
        {"windFrom", &Conditions::windFrom},
    };
    for (const auto& [key, field] : fields) {
        if (key == name) {
            return field;
        }
    }
    return nullptr;
}

std::array<FieldInfo, fieldCount> fieldsOfTheSchema()
{
    std::array<FieldInfo, fieldCount> fields{};
    const auto descriptors = inputDescriptors();
    for (std::size_t k = 0; k < fieldCount; ++k) {
        const InputDescriptor& d = descriptors[k];
        const char* unit = d.quantity == Quantity::text ? textUnit(d.flag)
                                                        : unitName(d.quantity, Units::imperial);
        fields[k] = {static_cast<Field>(k), d.flag, unit, d.help, &d, conditionOf(d.name)};
    }
    return fields;
}

std::string nameOf(Field field, std::string_view prefix)
{
    return std::string(prefix) + infoOf(field).name;
}

double required(const ShotInput& input, Field field, std::string_view prefix)
{
    if (!input[field]) {
        throw InputError("missing " + nameOf(field, prefix) + " (" + infoOf(field).unit + ")");
    }
    return *input[field];
}

const std::optional<std::string>& textOf(const ShotInput& input, Field field)
{
    return input.texts[static_cast<std::size_t>(field)];
}

}  // namespace

const std::array<FieldInfo, fieldCount> inputFields = fieldsOfTheSchema();

const FieldInfo& infoOf(Field field) { return inputFields[static_cast<std::size_t>(field)]; }

const FieldInfo* findField(std::string_view name)
{
    for (const FieldInfo& info : inputFields) {
        if (name == info.name) {
            return &info;
        }
    }
    return nullptr;
}

std::string defaultText(const FieldInfo& info)
{
    switch (info.field) {
    case Field::surface:
        return arcwell::ShotInput{}.surface;
    case Field::precision:
        return "exact";
    case Field::units:
        return "imperial";
    default:
        break;
    }
    const auto& fallback = info.descriptor->defaultImperial;
    return fallback ? exactText(*fallback) : std::string();
}

bool ShotInput::any() const
{
    const auto given = [](const auto& value) { return value.has_value(); };
    return std::any_of(values.begin(), values.end(), given) ||
           std::any_of(texts.begin(), texts.end(), given);
}

void setField(ShotInput& input, const FieldInfo& info, std::string_view text,
              std::string_view prefix, bool emptyIsUnset)
{
    const std::string name = std::string(prefix) + info.name;
    const std::size_t k = static_cast<std::size_t>(info.field);
    const bool isText = info.descriptor->quantity == Quantity::text;
    std::optional<double> number;
    if (!isText) {
        number = parseNumber(text, name);
    } else if (text.find_first_not_of(" \t") != std::string_view::npos) {
        const std::size_t first = text.find_first_not_of(" \t");
        const std::size_t last = text.find_last_not_of(" \t");
        input.texts[k] = std::string(text.substr(first, last - first + 1));
        return;
    }
    if (!number) {
        if (!emptyIsUnset) {
            throw InputError(name + ": an empty value; give a " +
                             (isText ? std::string(info.unit) : "number"));
        }
        return;  // the value it had stands: the schema's default, or a run's
    }
    input.values[k] = number;
}

ResolvedShot resolveShot(const ShotInput& given, std::string_view prefix)
{
    ResolvedShot shot;
    arcwell::ShotInput& in = shot.input;
    in.ballSpeed = required(given, Field::ballSpeed, prefix);
    in.launch = required(given, Field::launch, prefix);
    in.direction = given[Field::direction].value_or(0.0);
    in.backSpin = given[Field::backSpin];
    in.sideSpin = given[Field::sideSpin];
    in.totalSpin = given[Field::totalSpin];
    in.spinAxis = given[Field::spinAxis];
    in.temperature = given[Field::temperature];
    in.pressure = given[Field::pressure];
    in.seaLevelPressure = given[Field::seaLevelPressure];
    in.humidity = given[Field::humidity];
    in.altitude = given[Field::altitude];
    in.latitude = given[Field::latitude];
    in.windSpeed = given[Field::windSpeed];
    in.windFrom = given[Field::windFrom];
    shot.spinAxisForm = in.totalSpin || in.spinAxis;

    if (const auto& name = textOf(given, Field::surface)) {
        in.surface = *name;
    } else if (const auto& id = given[Field::surface]) {
        if (!(*id == std::floor(*id)) || *id < std::numeric_limits<int>::min() ||
            *id > std::numeric_limits<int>::max()) {
            throw InputError(nameOf(Field::surface, prefix) + " must be a name or a whole number, "
                             "not " + exactText(*id));
        }
        in.surface = std::to_string(static_cast<int>(*id));
    }
    if (const auto& precision = textOf(given, Field::precision)) {
        if (*precision == "exact") {
            in.precision = Precision::exact;
        } else if (*precision == "fast") {
            in.precision = Precision::fast;
        } else if (*precision == "reference") {
            in.precision = Precision::reference;
        } else {
            throw InputError(nameOf(Field::precision, prefix) + ": '" + excerpt(*precision) +
                             "' is not exact, fast or reference");
        }
    }
    if (const auto& units = textOf(given, Field::units)) {
        if (*units == "imperial") {
            in.units = Units::imperial;
        } else if (*units == "metric") {
            in.units = Units::metric;
        } else {
            throw InputError(nameOf(Field::units, prefix) + ": '" + excerpt(*units) +
                             "' is not imperial or metric");
        }
    }
    return shot;
}

void rethrowModelError()
{
    try {
        throw;
    } catch (const InvalidInput& error) {
        throw InputError(error.what());
    } catch (const OutOfRange& error) {
        throw InputError(error.what());
    }
}

}  // namespace arcwell::app
