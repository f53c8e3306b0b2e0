// The inputs of one shot as the user names them: a command-line flag is
// "--" + name, a CSV column is the name itself. Every input is optional here;
// resolveShot() decides what is required and turns the set into the C++ API's
// Launch and Conditions.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "arcwell/arcwell.hpp"

namespace arcwell::app {

enum class Field : std::size_t {
    ballSpeed,
    launch,
    direction,
    backSpin,
    sideSpin,
    spinAxis,
    totalSpin,
    temperature,
    pressure,
    humidity,
    altitude,
    latitude,
    windSpeed,
    windFrom,
    surface,
};

struct FieldInfo {
    Field field;
    const char* name;  // kebab-case
    const char* unit;
    const char* help;
    // The default comes from arcwell::Conditions, so that the program and
    // the API cannot drift apart; launch inputs have none.
    double Conditions::*condition;
};

inline constexpr std::size_t fieldCount = 15;

extern const std::array<FieldInfo, fieldCount> inputFields;

const FieldInfo& infoOf(Field field);
// nullptr for a name that is not an input.
const FieldInfo* findField(std::string_view name);
// The default value as text, empty for inputs without one.
std::string defaultText(const FieldInfo& info);

struct ShotInput {
    std::array<std::optional<double>, fieldCount> values;

    std::optional<double>& operator[](Field f) { return values[static_cast<std::size_t>(f)]; }
    const std::optional<double>& operator[](Field f) const
    {
        return values[static_cast<std::size_t>(f)];
    }
};

struct ResolvedShot {
    Launch launch;
    Conditions conditions;
    bool spinAxisForm = false;  // given as total spin and spin axis
};

// Throws InputError for a missing launch input, both spin forms at once, or a
// surface id that is not a whole number. `prefix` is how the user wrote the
// names ("--" for flags, "" for CSV columns), so that messages quote them.
ResolvedShot resolveShot(const ShotInput& input, std::string_view prefix);

}  // namespace arcwell::app
