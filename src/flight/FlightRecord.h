// One flight of the ball, one element per sample in every array. Filled in the
// flight frame by the trajectory solve, rotated to global axes afterwards.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace arcwell::flight {

struct FlightRecord {
    std::int32_t nPts = 0;
    std::vector<double> t;                // s since the start of this flight
    std::vector<double> x, y, z;          // m
    std::vector<double> xd, yd, zd;       // m/s
    std::vector<double> xdd, ydd, zdd;    // m/s^2
    std::vector<double> tx, ty, tz;       // rad
    std::vector<double> txd, tyd, tzd;    // rad/s
    std::vector<double> txdd, tydd, tzdd; // rad/s^2
    std::vector<double> spd;              // m/s over ground
    std::vector<double> spdRel;           // m/s relative to the air
    std::vector<double> spn;              // rad/s
    std::vector<double> cl, cd, cm;
    std::vector<double> srp;  // spin ratio
    std::vector<double> re;   // Reynolds number
    double aeroAngle = 0.0;   // rad
    double zMax = 0.0;        // m, greatest height after the clip
    double carry = 0.0;       // m, horizontal distance to the landing sample

    using Array = std::vector<double> FlightRecord::*;
    // The 27 arrays in record order: operations "for every array" walk this.
    static constexpr std::array<Array, 27> arrays = {
        &FlightRecord::t,    &FlightRecord::x,    &FlightRecord::y,    &FlightRecord::z,
        &FlightRecord::xd,   &FlightRecord::yd,   &FlightRecord::zd,   &FlightRecord::xdd,
        &FlightRecord::ydd,  &FlightRecord::zdd,  &FlightRecord::tx,   &FlightRecord::ty,
        &FlightRecord::tz,   &FlightRecord::txd,  &FlightRecord::tyd,  &FlightRecord::tzd,
        &FlightRecord::txdd, &FlightRecord::tydd, &FlightRecord::tzdd, &FlightRecord::spd,
        &FlightRecord::spdRel, &FlightRecord::spn, &FlightRecord::cl,  &FlightRecord::cd,
        &FlightRecord::cm,   &FlightRecord::srp,  &FlightRecord::re};
};

}  // namespace arcwell::flight
