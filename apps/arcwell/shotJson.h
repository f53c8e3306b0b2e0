// A shot as JSON: the inputs used, every summary value and the units. Numbers
// keep every bit; NaN (a summary value that does not exist for the shot) is
// null, as JSON has no NaN.
#pragma once

#include <filesystem>

#include <nlohmann/json.hpp>

#include "arcwell/arcwell.hpp"
#include "shotInput.h"

namespace arcwell::app {

// {"ball-speed": ..., ..., "surface": 5}, the spin in the form it was given
// and also as back and side spin.
nlohmann::ordered_json inputsJson(const ResolvedShot& inputs, const ShotInput& given);

// {"inputs": ..., "data": "/usr/share/arcwell", "summary": {"k1": ...},
//  "aeroAngle": ..., "units": {...}}
nlohmann::ordered_json shotJson(const ResolvedShot& inputs, const ShotInput& given,
                                const Shot& shot, const std::filesystem::path& data);

}  // namespace arcwell::app
