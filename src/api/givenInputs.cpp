#include "api/givenInputs.h"

#include <charconv>
#include <cmath>

namespace arcwell::api {

std::optional<double> givenValue(const ShotInput& in, std::string_view name)
{
    const std::pair<std::string_view, std::optional<double>> values[] = {
        {"ballSpeed", in.ballSpeed},
        {"launch", in.launch},
        {"direction", in.direction},
        {"backSpin", in.backSpin},
        {"sideSpin", in.sideSpin},
        {"totalSpin", in.totalSpin},
        {"spinAxis", in.spinAxis},
        {"temperature", in.temperature},
        {"pressure", in.pressure},
        {"seaLevelPressure", in.seaLevelPressure},
        {"humidity", in.humidity},
        {"altitude", in.altitude},
        {"latitude", in.latitude},
        {"windSpeed", in.windSpeed},
        {"windFrom", in.windFrom},
    };
    for (const auto& [key, value] : values) {
        if (key == name) {
            return value;
        }
    }
    return std::nullopt;
}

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
    char text[64];
    const auto end = precision
                         ? std::to_chars(text, text + sizeof text, value,
                                         std::chars_format::general, *precision)
                         : std::to_chars(text, text + sizeof text, value);
    return std::string(text, end.ptr);
}

}  // namespace

std::string exactNumber(double value) { return charsOf(value, std::nullopt); }
std::string roundNumber(double value) { return charsOf(value, 6); }

}  // namespace arcwell::api
