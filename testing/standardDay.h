// The core's inputs of a launch on a standard day at sea level (59 F, 29.92
// inHg, 50 % humidity, latitude 40, no wind): the conditions every test of
// the core starts from unless it is about them.
#pragma once

#include "driver/ShotInputs.h"

namespace arcwell::testing {

inline driver::ShotInputs standardDay(double mph, double launchDeg, double backSpinRpm,
                                      double sideSpinRpm = 0.0)
{
    driver::ShotInputs in;
    in.ballSpdMph = mph;
    in.launchAngDeg = launchDeg;
    in.backSpinRpm = backSpinRpm;
    in.sideSpinRpm = sideSpinRpm;
    in.tempF = 59.0;
    in.pressInHg = 29.92;
    in.rhPct = 50.0;
    in.latDeg = 40.0;
    return in;
}

}  // namespace arcwell::testing
