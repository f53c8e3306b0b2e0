// The shot's path, launch to rest: flight and roll samples in global axes,
// positions in yards. The C boundary copies it into the host's struct1_T.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace arcwell::driver {

struct PathRecord {
    double aeroAngle = 0.0;   // rad, of the launch flight
    std::int32_t nPts = 0;
    std::vector<double> t;                // s since launch
    std::vector<double> x, y, z;          // yd
    std::vector<double> xd, yd, zd;       // m/s
    std::vector<double> xdd, ydd, zdd;    // m/s^2
    std::vector<double> tx, ty, tz;       // rad
    std::vector<double> txd, tyd, tzd;    // rad/s
    std::vector<double> txdd, tydd, tzdd; // rad/s^2
    std::vector<double> spd, spdRel, spn;
    std::vector<double> cl, cd, cm, srp, re;
    std::vector<double> elev;  // rad

    using Array = std::vector<double> PathRecord::*;
    // The 28 arrays in record order.
    static constexpr std::array<Array, 28> arrays = {
        &PathRecord::t,    &PathRecord::x,    &PathRecord::y,    &PathRecord::z,
        &PathRecord::xd,   &PathRecord::yd,   &PathRecord::zd,   &PathRecord::xdd,
        &PathRecord::ydd,  &PathRecord::zdd,  &PathRecord::tx,   &PathRecord::ty,
        &PathRecord::tz,   &PathRecord::txd,  &PathRecord::tyd,  &PathRecord::tzd,
        &PathRecord::txdd, &PathRecord::tydd, &PathRecord::tzdd, &PathRecord::spd,
        &PathRecord::spdRel, &PathRecord::spn, &PathRecord::cl,  &PathRecord::cd,
        &PathRecord::cm,   &PathRecord::srp,  &PathRecord::re,   &PathRecord::elev};
};

}  // namespace arcwell::driver
