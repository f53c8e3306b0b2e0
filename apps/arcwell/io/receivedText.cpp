#include "io/receivedText.h"

namespace arcwell::app {

std::optional<std::string> jsonTooDeep(std::string_view text)
{
    std::size_t depth = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : text) {
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > jsonDepthLimit) {
                return "nested deeper than " + std::to_string(jsonDepthLimit) + " levels";
            }
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return std::nullopt;
}

std::string jsonErrorText(const std::exception& error)
{
    const std::string_view what = error.what();
    const auto tagEnd = what.find("] ");
    return excerpt(tagEnd == std::string_view::npos ? what : what.substr(tagEnd + 2), 160);
}

std::string excerpt(std::string_view text, std::size_t limit)
{
    if (text.size() <= limit) {
        return std::string(text);
    }
    std::size_t end = limit;
    // back off continuation bytes, so that a UTF-8 character is never halved
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) {
        --end;
    }
    return std::string(text.substr(0, end)) + "...";
}

}  // namespace arcwell::app
