// Writing CSV rows that the reader (and any spreadsheet) reads back as
// written: a field is quoted when it holds a comma, a quote, a line end or
// blanks at its ends.
#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace arcwell::app {

std::string csvField(std::string_view text);

// Fields joined by commas, then "\n".
void writeCsvRow(std::ostream& out, const std::vector<std::string>& fields);

}  // namespace arcwell::app
