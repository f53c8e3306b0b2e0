// Numbers as text. Output keeps every bit (shortest text that reads back to
// the same double), so that results can be compared exactly with the C++ API;
// input is strict, so that a typo is an error and never a silent zero.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace arcwell::app {

// Shortest round-trip form: "276.42637286", "nan" (never "-nan"), "0" (never
// "-0"), "-inf".
std::string exactText(double value);

// The whole text, less surrounding blanks, must be one number (an optional
// sign, decimal or exponent form, "nan", "inf"; no hexadecimal). Empty text
// has no value.
// Throws InputError naming `what` otherwise.
std::optional<double> parseNumber(std::string_view text, std::string_view what);

}  // namespace arcwell::app
