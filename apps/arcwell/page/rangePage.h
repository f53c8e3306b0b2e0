// The range page with a session in it: one self-contained HTML text.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace arcwell::app {

// With the module's scripts when the session has a "whatIf" member
// (page/whatIfPage.h), so that the page simulates by itself.
std::string rangePage(const nlohmann::ordered_json& session);

// The same page written to `out` piece by piece, its shots and errors given
// as JSON texts each (a shot as rangeShotJson() dumped, an error as a JSON
// string) in place of the session's own: a page of 100,000 shots is never
// held twice.
void writeRangePage(std::ostream& out, const nlohmann::ordered_json& session,
                    const std::vector<std::string>& shots, const std::vector<std::string>& errors);

}  // namespace arcwell::app
