// Inputs set by their schema names, and the words for the units and the
// precision, for the front ends that take a shot as names and values (the
// Python package's keywords and columns, the WebAssembly module's objects).
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "arcwell/model.hpp"

namespace arcwell {
namespace {

// The numeric inputs by their schema name; ball speed, launch and direction
// are always given, the others may be left to the model's defaults.
struct Member {
    std::string_view name;
    double ShotInput::*plain;
    std::optional<double> ShotInput::*optional;
};

const std::array<Member, 15> members{{
    {"ballSpeed", &ShotInput::ballSpeed, nullptr},
    {"launch", &ShotInput::launch, nullptr},
    {"direction", &ShotInput::direction, nullptr},
    {"backSpin", nullptr, &ShotInput::backSpin},
    {"sideSpin", nullptr, &ShotInput::sideSpin},
    {"totalSpin", nullptr, &ShotInput::totalSpin},
    {"spinAxis", nullptr, &ShotInput::spinAxis},
    {"temperature", nullptr, &ShotInput::temperature},
    {"pressure", nullptr, &ShotInput::pressure},
    {"seaLevelPressure", nullptr, &ShotInput::seaLevelPressure},
    {"humidity", nullptr, &ShotInput::humidity},
    {"altitude", nullptr, &ShotInput::altitude},
    {"latitude", nullptr, &ShotInput::latitude},
    {"windSpeed", nullptr, &ShotInput::windSpeed},
    {"windFrom", nullptr, &ShotInput::windFrom},
}};

}  // namespace

void setNumber(ShotInput& input, const InputDescriptor& descriptor, double value)
{
    for (const Member& member : members) {
        if (member.name == descriptor.name) {
            if (member.plain != nullptr) {
                input.*member.plain = value;
            } else {
                input.*member.optional = value;
            }
            return;
        }
    }
    throw InvalidInput(std::string(descriptor.keyword) + " is not a number input");
}

Units unitsNamed(std::string_view name)
{
    if (name == "imperial") {
        return Units::imperial;
    }
    if (name == "metric") {
        return Units::metric;
    }
    throw InvalidInput("units must be imperial or metric, not '" + std::string(name) + "'");
}

Precision precisionNamed(std::string_view name)
{
    if (name == "exact") {
        return Precision::exact;
    }
    if (name == "fast") {
        return Precision::fast;
    }
    if (name == "reference") {
        return Precision::reference;
    }
    throw InvalidInput("precision must be exact, fast or reference, not '" + std::string(name) +
                       "'");
}

}  // namespace arcwell
