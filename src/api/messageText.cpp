#include "api/messageText.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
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

#if defined(__cpp_lib_to_chars)
// Plain digits while they are short ("100000", not "1e+05"); the exponent
// form for the rest ("1e+18").
std::string shortestChars(double value)
{
    char text[400];
    const auto fixed = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
    if (fixed.ec == std::errc() && fixed.ptr - text <= 12) {
        return std::string(text, fixed.ptr);
    }
    const auto end = std::to_chars(text, text + sizeof text, value);
    return std::string(text, end.ptr);
}

std::string roundChars(double value, int precision)
{
    char text[400];
    const auto end =
        std::to_chars(text, text + sizeof text, value, std::chars_format::general, precision);
    return std::string(text, end.ptr);
}
#else
// The same texts from printf, for a standard library without the floating
// point std::to_chars (the WebAssembly build's, Emscripten 3.1.6): the
// fewest significant digits that read back as the value, written as above.
std::string shortestChars(double value)
{
    char text[400];
    int digits = 1;
    for (; digits < 17; ++digits) {
        std::snprintf(text, sizeof text, "%.*e", digits - 1, value);
        if (std::strtod(text, nullptr) == value) {
            break;
        }
    }
    std::snprintf(text, sizeof text, "%.*e", digits - 1, value);
    const std::string scientific = text;
    const int exponent = std::atoi(scientific.c_str() + scientific.find('e') + 1);
    std::string mantissa;  // the significant digits alone
    for (char c : scientific.substr(0, scientific.find('e'))) {
        if (c >= '0' && c <= '9') {
            mantissa += c;
        }
    }
    std::string fixed = value < 0 ? "-" : "";
    if (exponent < 0) {
        fixed += "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + mantissa;
    } else if (static_cast<std::size_t>(exponent) + 1 >= mantissa.size()) {
        // a whole number: all its digits, as std::to_chars writes them
        std::snprintf(text, sizeof text, "%.0f", std::fabs(value));
        fixed += text;
    } else {
        fixed += mantissa.substr(0, static_cast<std::size_t>(exponent) + 1) + "." +
                 mantissa.substr(static_cast<std::size_t>(exponent) + 1);
    }
    if (fixed.size() <= 12) {
        return fixed;
    }
    // std::to_chars's own choice: the shorter form, fixed on a tie; its
    // exponent as printf writes it (at least two digits).
    return fixed.size() <= scientific.size() ? fixed : scientific;
}

std::string roundChars(double value, int precision)
{
    char text[400];
    std::snprintf(text, sizeof text, "%.*g", precision, value);
    return text;
}
#endif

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
    return precision ? roundChars(value, *precision) : shortestChars(value);
}

}  // namespace

std::string exactNumber(double value) { return charsOf(value, std::nullopt); }
std::string roundNumber(double value) { return charsOf(value, 6); }

}  // namespace arcwell::api
