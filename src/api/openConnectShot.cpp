#include "arcwell/openconnect.hpp"

#include <string>

#include "api/unitConversion.h"

namespace arcwell::openconnect {

Units unitsNamed(std::string_view name)
{
    if (name.empty() || name == "Yards") {
        return Units::imperial;
    }
    if (name == "Metres" || name == "Meters") {
        return Units::metric;
    }
    throw InvalidInput("Units: '" + std::string(name) + "' is neither \"Yards\" nor \"Metres\"");
}

const char* unitsName(Units units)
{
    return units == Units::metric ? "Metres" : "Yards";
}

namespace {

// The conditions' values in `units`, through the core's own factors; in the
// same units nothing is touched, so that no bit changes.
void convertConditions(ShotInput& input, Units units)
{
    if (input.units == units) {
        return;
    }
    const Units from = input.units;
    const auto convert = [&](std::optional<double>& value, Quantity quantity) {
        if (value) {
            value = api::fromImperial(quantity, units, api::toImperial(quantity, from, *value));
        }
    };
    convert(input.temperature, Quantity::temperature);
    convert(input.pressure, Quantity::pressure);
    convert(input.seaLevelPressure, Quantity::pressure);
    convert(input.altitude, Quantity::altitude);
    convert(input.windSpeed, Quantity::speed);
    input.units = units;
}

}  // namespace

ShotInput shotInput(const BallData& ball, Units units, const ShotInput& conditions)
{
    if (!ball.speed) {
        throw InvalidInput("BallData.Speed is missing");
    }
    if (!ball.vla) {
        throw InvalidInput("BallData.VLA is missing");
    }
    ShotInput input = conditions;
    convertConditions(input, units);
    input.ballSpeed = *ball.speed;
    input.launch = *ball.vla;
    input.direction = ball.hla.value_or(0.0);
    input.backSpin = ball.backSpin;
    input.sideSpin = ball.sideSpin;
    input.totalSpin = ball.totalSpin;
    input.spinAxis = ball.spinAxis;
    keepOneSpinForm(input);
    if (input.totalSpin) {
        input.spinAxis = input.spinAxis.value_or(0.0);
    } else if (input.backSpin) {
        input.sideSpin = input.sideSpin.value_or(0.0);
    } else {
        throw InvalidInput(
            "BallData has no spin: give TotalSpin [SpinAxis] or BackSpin [SideSpin]");
    }
    return input;
}

}  // namespace arcwell::openconnect
