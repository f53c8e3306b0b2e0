#include "driver/inputInRange.h"

#include <cmath>

#include "runtime/constants.h"

namespace arcwell::driver {
namespace {

// Far outside anything a golf ball sees, yet small enough that the flight's
// step control stays well away from the smallest step.
constexpr double lowestBallSpeedMph = -200.0;   // refused at and below
constexpr double largestSideSpinRpm = 100000.0;
constexpr double largestAltitudeFt = 100000.0;
constexpr double largestPressureInHg = 100.0;
constexpr double largestWindSpeedMph = 200.0;

}  // namespace

bool inputInRange(const ShotInputs& in)
{
    // in6 and angDeg are never read, so they cannot spoil a shot.
    const double read[] = {in.ballSpdMph, in.backSpinRpm, in.launchAngDeg, in.sideAngDeg,
                           in.sideSpinRpm, in.tempF,      in.pressInHg,    in.rhPct,
                           in.altFt,       in.latDeg};
    for (const double value : read) {
        if (!std::isfinite(value)) {
            return false;
        }
    }
    const double speed = in.ballSpdMph * mphToMps;
    if (speed / mphToMps > 200.0) {
        return false;
    }
    const double backSpin = -in.backSpinRpm * rpmToRadps;
    if (std::fabs(backSpin / rpmToRadps) > 11000.0) {
        return false;
    }
    return in.ballSpdMph > lowestBallSpeedMph &&
           !(std::fabs(in.sideSpinRpm) > largestSideSpinRpm) &&
           !(std::fabs(in.altFt) > largestAltitudeFt) && !(in.pressInHg > largestPressureInHg);
}

bool inputInRange(const ShotInputs& in, double windSpeedMph, double windFromDeg)
{
    return inputInRange(in) && std::isfinite(windSpeedMph) && std::isfinite(windFromDeg) &&
           !(std::fabs(windSpeedMph) > largestWindSpeedMph);
}

}  // namespace arcwell::driver
