// The range page with a session in it: one self-contained HTML text.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace arcwell::app {

std::string rangePage(const nlohmann::ordered_json& session);

}  // namespace arcwell::app
