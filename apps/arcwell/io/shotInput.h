// The inputs of one shot as the user writes them: a command-line flag is
// "--" + name, a CSV column is the name itself (the kebab-case spelling of the
// C++ API's schema, arcwell::inputDescriptors()). Every input is optional
// here; resolveShot() requires the launch and hands the rest to the model,
// whose checks decide what else is wrong.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "arcwell/arcwell.hpp"

namespace arcwell::app {

// In the order of arcwell::inputDescriptors().
enum class Field : std::size_t {
    ballSpeed,
    launch,
    direction,
    backSpin,
    sideSpin,
    totalSpin,
    spinAxis,
    temperature,
    pressure,
    seaLevelPressure,
    humidity,
    altitude,
    latitude,
    windSpeed,
    windFrom,
    surface,
    precision,
    units,
};

inline constexpr std::size_t fieldCount = 18;

struct FieldInfo {
    Field field;
    const char* name;  // kebab-case
    const char* unit;  // imperial ("mph"); for text inputs what the value is ("NAME|ID")
    const char* help;
    const InputDescriptor* descriptor;
};

extern const std::array<FieldInfo, fieldCount> inputFields;

const FieldInfo& infoOf(Field field);
// nullptr for a name that is not an input.
const FieldInfo* findField(std::string_view name);
// The default value as text, empty for inputs without one.
std::string defaultText(const FieldInfo& info);

// Values as given: numbers for the numeric inputs (a surface id may come as a
// number too), text for surface, precision and units.
struct ShotInput {
    std::array<std::optional<double>, fieldCount> values;
    std::array<std::optional<std::string>, fieldCount> texts;

    std::optional<double>& operator[](Field f) { return values[static_cast<std::size_t>(f)]; }
    const std::optional<double>& operator[](Field f) const
    {
        return values[static_cast<std::size_t>(f)];
    }
    bool any() const;
};

// Stores `text` as the value of `info`: a number in decimal or exponent form
// (no hex, no trailing characters) for numeric inputs, the text itself for the
// others. Empty text leaves the input as it was when `emptyIsUnset` (a CSV cell)
// and is an InputError otherwise (a flag given as --launch ""). `prefix` is how
// the user wrote the name ("--" or "") for the messages.
void setField(ShotInput& input, const FieldInfo& info, std::string_view text,
              std::string_view prefix, bool emptyIsUnset);

struct ResolvedShot {
    arcwell::ShotInput input;   // the model's, in the units given
    bool spinAxisForm = false;  // given as total spin and spin axis
};

// Throws InputError for a missing ball speed or launch, or a surface,
// precision or units that cannot be one. The model's own rules (the spin
// forms, the pressures, the limits) are checked when the shot is simulated.
ResolvedShot resolveShot(const ShotInput& input, std::string_view prefix);

// InvalidInput and OutOfRange from the model as the InputError they are to
// the user, their message after `prefix` ("in.json: "); anything else is
// rethrown as it is.
[[noreturn]] void rethrowModelError(const std::string& prefix = "");

}  // namespace arcwell::app
