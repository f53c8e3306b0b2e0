#include "io/numberText.h"

#include <array>
#include <charconv>
#include <cmath>
#include <system_error>

#include "io/exitStatus.h"
#include "io/receivedText.h"

namespace arcwell::app {

std::string exactText(double value)
{
    // one spelling for every NaN, and a zero without a sign
    if (std::isnan(value)) {
        return "nan";
    }
    if (value == 0.0) {
        return "0";
    }
    std::array<char, 32> buffer{};
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    // 32 characters hold any double in shortest form (at most 24)
    (void)error;
    return std::string(buffer.data(), end);
}

std::optional<double> parseNumber(std::string_view text, std::string_view what)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && blank(text.back())) {
        text.remove_suffix(1);
    }
    if (text.empty()) {
        return std::nullopt;
    }
    // from_chars takes a minus sign only; spreadsheets write a plus sign too
    std::string_view digits = text;
    if (digits.size() > 1 && digits.front() == '+' && digits[1] != '-' && digits[1] != '+') {
        digits.remove_prefix(1);
    }
    double value = 0.0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error == std::errc::result_out_of_range) {
        throw InputError(std::string(what) + ": " + std::string(text) +
                         " is beyond the range of a double");
    }
    if (error != std::errc() || end != digits.data() + digits.size()) {
        throw InputError(std::string(what) + ": '" + excerpt(text) + "' is not a number");
    }
    return value;
}

}  // namespace arcwell::app
