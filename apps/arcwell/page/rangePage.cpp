#include "page/rangePage.h"

#include "page/rangePageTemplate.h"

namespace arcwell::app {

std::string rangePage(const nlohmann::ordered_json& session)
{
    // Inside a <script> element "</script" or "<!--" would change how the
    // rest is read; in JSON "<" occurs only within strings, where \u003c
    // means the same.
    const std::string json =
        session.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    std::string data;
    data.reserve(json.size());
    for (const char c : json) {
        if (c == '<') {
            data += "\\u003c";
        } else {
            data += c;
        }
    }
    std::string page = rangePageTemplate();
    const std::string marker = "@SESSION@";
    const std::size_t at = page.find(marker);
    if (at != std::string::npos) {
        page.replace(at, marker.size(), data);
    }
    return page;
}

}  // namespace arcwell::app
