// Units of the values the C++ API returns, for headers and JSON: "1" marks a
// pure number (a ratio, a coefficient, a constant).
#pragma once

#include <array>

#include "arcwell/arcwell.hpp"

namespace arcwell::app {

// In the order of arcwell::summaryFields: the core's own units, whatever the
// shot's.
extern const std::array<const char*, 37> summaryUnits;
// In the order of arcwell::pathFields.
extern const std::array<const char*, 28> pathUnits;

// A Result's named values, for writers that list them all.
struct ResultField {
    const char* keyword;  // snake_case, as in JSON: "carry_offline"
    const char* label;    // plain words: "carry offline"
    Quantity quantity;    // its unit follows the result's units; text: `unit`
    double (*value)(const Result&);
    const char* unit = nullptr;  // for a value of no Quantity: "count", "kg/m^3"
};

extern const std::array<ResultField, 14> resultFields;

const char* unitOf(const ResultField& field, Units units);

}  // namespace arcwell::app
