#include "driver/inputInRange.h"

#include <cmath>

#include "runtime/constants.h"

namespace arcwell::driver {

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
    return !(std::fabs(backSpin / rpmToRadps) > 11000.0);
}

}  // namespace arcwell::driver
