// The twelve numbers a host gives for one shot, in the host's units.
#pragma once

namespace arcwell::driver {

struct ShotInputs {
    double ballSpdMph = 0.0;    // mph
    double backSpinRpm = 0.0;   // rpm, positive for back spin
    double launchAngDeg = 0.0;  // deg, vertical launch angle
    double sideAngDeg = 0.0;    // deg, horizontal direction, positive to the right
    double sideSpinRpm = 0.0;   // rpm, positive curves to the right
    double in6 = 0.0;           // accepted and never read
    double tempF = 0.0;         // deg F
    double pressInHg = 0.0;     // inHg, station pressure
    double rhPct = 0.0;         // percent relative humidity
    double altFt = 0.0;         // ft
    double latDeg = 0.0;        // deg
    double angDeg = 0.0;        // deg, stored and never read
};

}  // namespace arcwell::driver
