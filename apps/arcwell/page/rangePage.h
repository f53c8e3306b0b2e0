// The range page with a session in it: one self-contained HTML text.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace arcwell::app {

// With the module's scripts when the session has a "whatIf" member
// (page/whatIfPage.h), so that the page simulates by itself.
std::string rangePage(const nlohmann::ordered_json& session);

}  // namespace arcwell::app
