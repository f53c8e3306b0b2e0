// A shot as JSON: the inputs as simulated, the result under plain names, the
// units of each, and the 37 summary values under their own names ("raw").
// Numbers keep every bit but a zero's sign; NaN (a value that does not exist
// for the shot) is null, as JSON has no NaN.
#pragma once

#include <filesystem>

#include <nlohmann/json.hpp>

#include "arcwell/arcwell.hpp"
#include "io/shotInput.h"

namespace arcwell::app {

// A double for JSON: -0 as 0.
double jsonNumber(double value);

// "fast", "exact" or "reference": the spelling the flags and columns take.
const char* precisionName(Precision precision);

// {"ball_speed": ..., ..., "surface": "firm-fairway", "surface_id": 5,
//  "pressure_source": "standard-atmosphere"}: the spin in the form given and
// as back and side spin, the station pressure the air was computed from.
nlohmann::ordered_json inputsJson(const ResolvedShot& inputs, const Result& result);

// {"units": {"system": "imperial", "inputs": {...}, "result": {...}, "raw": {...}},
//  "precision": "fast", "inputs": ..., "result": {"carry": ...}, "raw": {"k1": ...},
//  "aeroAngle": ..., "data": "/usr/share/arcwell"}
nlohmann::ordered_json shotJson(const ResolvedShot& inputs, const Result& result,
                                const std::filesystem::path& data);

}  // namespace arcwell::app
