// Units of the values the C++ API returns, for headers and JSON: "1" marks a
// pure number (a ratio, a coefficient, a constant).
#pragma once

#include <array>

namespace arcwell::app {

// In the order of arcwell::summaryFields.
extern const std::array<const char*, 37> summaryUnits;
// In the order of arcwell::pathFields.
extern const std::array<const char*, 28> pathUnits;

}  // namespace arcwell::app
