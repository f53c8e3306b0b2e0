// The settings record of one call: the site converted to SI units, the limits
// of the hop loop, and the names of the two data files. The fields that
// describe the flight (wind profile, steps, coefficients) are set from the
// constants the phases use and are informational: a shot reads only the site,
// the hop limits and the file names.
#pragma once

#include <string>

#include "runtime/constants.h"

namespace arcwell::driver {

struct Settings {
    double windMode = 1.0;      // logarithmic wind profile, the only one the flight uses
    double aux1 = 0.0;
    double hMaxLaunch = maxLaunchStep;  // s, largest step of the launch flight
    double hMaxHop = maxHopStep;        // s, largest step of a hop
    double windRefHt = windRefHeight;   // m (33 ft)
    double altitude = 0.0;      // m
    double latitude = 0.0;      // rad
    double angle = 0.0;         // rad, never read
    double aux2 = 0.0;
    double clPow[3] = {0.78607, 0.7159, 0.1652};
    double cdLin[2] = {0.16874, 0.62278};
    double cmLin[2] = {0.004, 0.0};
    double clConst = hopCl;     // constant coefficients of the hops
    double cdConst = hopCd;
    double cmConst = hopCm;
    double maxHops = 8.0;       // another hop only while the impact count is at most this
    double minHopAng = degToRad;               // rad (1 deg): rebound angle must exceed it
    double minHopSpd = 0.8940908721450054;     // m/s (2 mph): rebound speed must exceed it
    double minHopHt = 0.025298707632284808;    // m (0.083 ft): the last hop must rise above it
    std::string mode = "full";
    std::string file0;
    std::string aeroFile = "aero.bin";
    std::string grndFile = "grnd.bin";
    double aux3 = 0.0;
};

// The one arithmetic: feet by 1/3.2808 (not 0.3048) and degrees to radians.
Settings GetSettings(double altFt, double latDeg, double angDeg);

}  // namespace arcwell::driver
