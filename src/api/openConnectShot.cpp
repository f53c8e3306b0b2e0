#include "arcwell/openconnect.hpp"

#include <string>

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

ShotInput shotInput(const BallData& ball, Units units, const ShotInput& conditions)
{
    if (!ball.speed) {
        throw InvalidInput("BallData.Speed is missing");
    }
    if (!ball.vla) {
        throw InvalidInput("BallData.VLA is missing");
    }
    ShotInput input = conditions;
    input.units = units;
    input.ballSpeed = *ball.speed;
    input.launch = *ball.vla;
    input.direction = ball.hla.value_or(0.0);
    input.backSpin.reset();
    input.sideSpin.reset();
    input.totalSpin.reset();
    input.spinAxis.reset();

    const bool axisForm = ball.totalSpin && (ball.spinAxis || !ball.backSpin);
    if (axisForm) {
        input.totalSpin = *ball.totalSpin;
        input.spinAxis = ball.spinAxis.value_or(0.0);
    } else if (ball.backSpin) {
        input.backSpin = *ball.backSpin;
        input.sideSpin = ball.sideSpin.value_or(0.0);
    } else {
        throw InvalidInput("BallData has no spin: give TotalSpin [SpinAxis] or BackSpin [SideSpin]");
    }
    return input;
}

}  // namespace arcwell::openconnect
