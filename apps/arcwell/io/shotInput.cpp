#include "io/shotInput.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "io/exitStatus.h"
#include "io/numberText.h"

namespace arcwell::app {
namespace {

std::array<FieldInfo, fieldCount> fieldsOfTheSchema()
{
    std::array<FieldInfo, fieldCount> fields{};
    const auto descriptors = inputDescriptors();
    for (std::size_t k = 0; k < fieldCount; ++k) {
        const InputDescriptor& d = descriptors[k];
        const char* unit =
            d.quantity == Quantity::text ? d.words : unitName(d.quantity, Units::imperial);
        fields[k] = {static_cast<Field>(k), d.flag, unit, d.help, &d};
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
        return precisionName(arcwell::ShotInput{}.precision);
    case Field::units:
        return unitsName(arcwell::ShotInput{}.units);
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
    for (const FieldInfo& info : inputFields) {
        const auto& value = given[info.field];
        if (value && info.descriptor->quantity != Quantity::text) {
            setValue(in, *info.descriptor, *value);
        }
    }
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
    // The model's words, its message under the name the user gave the input.
    const auto word = [&](Field field, auto parse, auto& slot) {
        if (const auto& text = textOf(given, field)) {
            try {
                slot = parse(*text);
            } catch (const InvalidInput& error) {
                throw InputError(nameOf(field, prefix) + ": " + error.what());
            }
        }
    };
    word(Field::precision, precisionNamed, in.precision);
    word(Field::units, unitsNamed, in.units);
    return shot;
}

void rethrowModelError(const std::string& prefix)
{
    try {
        throw;
    } catch (const InvalidInput& error) {
        throw InputError(prefix + error.what());
    } catch (const OutOfRange& error) {
        throw InputError(prefix + error.what());
    }
}

}  // namespace arcwell::app
