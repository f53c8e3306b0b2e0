// The words and numbers the checks' messages are made of.
#pragma once

#include <string>
#include <string_view>

#include "arcwell/model.hpp"

namespace arcwell::api {

// "ball speed", "launch angle": the input as a message names it.
std::string inputLabel(const InputDescriptor& descriptor);

// The shortest text that reads back as `value` ("167", "0.1", "100000",
// "1e+18", "nan").
std::string exactNumber(double value);
// Six significant digits, for limits converted to other units ("89.4091").
std::string roundNumber(double value);

}  // namespace arcwell::api
