#include "io/csvWriter.h"

namespace arcwell::app {

std::string csvField(std::string_view text)
{
    const bool blankEnds = !text.empty() && (text.front() == ' ' || text.front() == '\t' ||
                                             text.back() == ' ' || text.back() == '\t');
    if (text.find_first_of(",\"\r\n") == std::string_view::npos && !blankEnds) {
        return std::string(text);
    }
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"') {
            quoted.push_back('"');
        }
        quoted.push_back(c);
    }
    quoted.push_back('"');
    return quoted;
}

void writeCsvRow(std::ostream& out, const std::vector<std::string>& fields)
{
    for (std::size_t k = 0; k < fields.size(); ++k) {
        if (k > 0) {
            out << ',';
        }
        out << csvField(fields[k]);
    }
    out << '\n';
}

}  // namespace arcwell::app
