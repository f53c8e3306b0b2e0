#include "api/messageText.h"

#include <charconv>
#include <cmath>
#include <optional>

namespace arcwell::api {

std::string inputLabel(const InputDescriptor& descriptor)
{
    if (std::string_view(descriptor.name) == "launch") {
        return "launch angle";
    }
    std::string label = descriptor.flag;
    for (char& c : label) {
        if (c == '-') {
            c = ' ';
        }
    }
    return label;
}

namespace {

std::string charsOf(double value, std::optional<int> precision)
{
    if (std::isnan(value)) {
        return "nan";
    }
    if (std::isinf(value)) {
        return value > 0 ? "inf" : "-inf";
    }
    if (value == 0.0) {
        return "0";  // never "-0"
    }
    char text[400];
    if (precision) {
        const auto end = std::to_chars(text, text + sizeof text, value,
                                       std::chars_format::general, *precision);
        return std::string(text, end.ptr);
    }
    // Plain digits while they are short ("100000", not "1e+05"); the
    // exponent form for the rest ("1e+18").
    const auto fixed = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
    if (fixed.ec == std::errc() && fixed.ptr - text <= 12) {
        return std::string(text, fixed.ptr);
    }
    const auto end = std::to_chars(text, text + sizeof text, value);
    return std::string(text, end.ptr);
}

}  // namespace

std::string exactNumber(double value) { return charsOf(value, std::nullopt); }
std::string roundNumber(double value) { return charsOf(value, 6); }

}  // namespace arcwell::api
