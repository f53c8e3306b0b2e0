#include "page/rangePage.h"

#include <sstream>

#include "page/rangePageTemplate.h"
#include "page/whatIfScripts.h"

namespace arcwell::app {
namespace {

// Inside a <script> element "</script" or "<!--" would change how the rest
// is read; in JSON "<" occurs only within strings, where \u003c means the
// same.
void writeScriptSafe(std::ostream& out, const std::string& json)
{
    std::size_t start = 0;
    for (std::size_t at; (at = json.find('<', start)) != std::string::npos; start = at + 1) {
        out.write(json.data() + start, static_cast<std::streamsize>(at - start));
        out << "\\u003c";
    }
    out.write(json.data() + start, static_cast<std::streamsize>(json.size() - start));
}

void writeArray(std::ostream& out, const std::vector<std::string>& items)
{
    out << '[';
    for (std::size_t k = 0; k < items.size(); ++k) {
        if (k > 0) {
            out << ',';
        }
        writeScriptSafe(out, items[k]);
    }
    out << ']';
}

}  // namespace

void writeRangePage(std::ostream& out, const nlohmann::ordered_json& session,
                    const std::vector<std::string>& shots, const std::vector<std::string>& errors)
{
    std::string page = rangePageTemplate();
    // The module's scripts (a session with "whatIf") go in before the
    // session, whose JSON may hold their marker.
    const std::string whatIf = "@WHATIF@";
    if (const std::size_t w = page.find(whatIf); w != std::string::npos) {
        page.replace(w, whatIf.size(), session.contains("whatIf") ? whatIfScripts() : std::string());
    }
    const std::string marker = "@SESSION@";
    const std::size_t at = page.find(marker);
    out << page.substr(0, at);
    if (at == std::string::npos) {
        return;
    }
    nlohmann::ordered_json rest = session;
    const bool given = !shots.empty() || !errors.empty();
    if (given) {
        rest.erase("shots");
        rest.erase("errors");
    }
    std::string json = rest.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    if (given) {
        json.pop_back();  // the closing brace, written after the arrays
        writeScriptSafe(out, json);
        out << (rest.empty() ? "" : ",") << "\"shots\":";
        writeArray(out, shots);
        out << ",\"errors\":";
        writeArray(out, errors);
        out << '}';
    } else {
        writeScriptSafe(out, json);
    }
    out << page.substr(at + marker.size());
}

std::string rangePage(const nlohmann::ordered_json& session)
{
    std::ostringstream out;
    writeRangePage(out, session, {}, {});
    return out.str();
}

}  // namespace arcwell::app
