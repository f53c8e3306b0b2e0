// A ShotInput from the Python package's keywords and table columns: names are
// those of inputDescriptors() (any spelling), values in the call's units.
#pragma once

#include <string>
#include <string_view>

#include "arcwell/model.hpp"

namespace arcwell::python {

// The numeric input `descriptor` describes set to `value`. Throws
// InvalidInput for the text inputs (surface, units, precision), which have
// their own setters.
void setNumber(ShotInput& input, const InputDescriptor& descriptor, double value);

// "imperial" or "metric"; "exact", "fast" or "reference". Throw InvalidInput
// naming the word and the choices for any other.
Units unitsNamed(std::string_view name);
Precision precisionNamed(std::string_view name);

// A surface id read from a number column: the id as text when whole ("5"),
// else the number as written, which names no surface.
std::string surfaceText(double id);

}  // namespace arcwell::python
