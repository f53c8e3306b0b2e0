#include "driver/inputInRange.h"

#include <cmath>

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
    const double speed = in.ballSpdMph * 0.4470454360725027;
    if (speed / 0.4470454360725027 > 200.0) {
        return false;
    }
    const double backSpin = -in.backSpinRpm * 0.10471975511965977;
    return !(std::fabs(backSpin / 0.10471975511965977) > 11000.0);
}

}  // namespace arcwell::driver
