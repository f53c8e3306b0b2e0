// A ShotInput from the Python package's keywords and table columns: names are
// those of inputDescriptors() (any spelling), values in the call's units.
#pragma once

#include <string>
#include <string_view>

#include "arcwell/model.hpp"

namespace arcwell::python {

// The model's words for units and precision; InvalidInput naming the
// keyword and the choices for any other ("units: 'x' is not imperial or metric").
Units unitsOf(std::string_view word);
Precision precisionOf(std::string_view word);

// A surface id read from a number column: the id as text when whole ("5"),
// else the number as written, which names no surface.
std::string surfaceText(double id);

}  // namespace arcwell::python
