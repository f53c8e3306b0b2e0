// The numeric inputs of a ShotInput by their schema names, and the words and
// numbers the checks' messages are made of.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "arcwell/model.hpp"

namespace arcwell::api {

// The value given for the numeric input `name` (camelCase), in the input's
// units; none when it is not given. Ball speed, launch and direction are
// always given.
std::optional<double> givenValue(const ShotInput& input, std::string_view name);

// "ball speed", "launch angle": the input as a message names it.
std::string inputLabel(const InputDescriptor& descriptor);

// The shortest text that reads back as `value` ("167", "0.1", "nan").
std::string exactNumber(double value);
// Six significant digits, for limits converted to other units ("89.4091").
std::string roundNumber(double value);

}  // namespace arcwell::api
