// One impact with the ground, one element per integration step, bounce frame
// (x along the ground in the direction of motion, y into the ground).
#pragma once

#include <array>
#include <vector>

namespace arcwell::bounce {

struct BounceRecord {
    double nPts = 0.0;            // samples held in every array (a whole number)
    std::vector<double> t;        // s since the impact
    std::vector<double> x;        // m
    std::vector<double> y;        // m, depth of the lowest point (positive in the ground)
    std::vector<double> xd, yd;   // m/s
    std::vector<double> xdd, ydd; // m/s^2
    std::vector<double> tz;       // rad
    std::vector<double> tzd;      // rad/s
    std::vector<double> tzdd;     // rad/s^2
    std::vector<double> spd;      // m/s
    std::vector<double> ang;      // rad
    std::vector<double> fx, fy;   // m/s^2, soil force per unit mass (fy never positive)

    using Array = std::vector<double> BounceRecord::*;
    static constexpr std::array<Array, 14> arrays = {
        &BounceRecord::t,   &BounceRecord::x,   &BounceRecord::y,   &BounceRecord::xd,
        &BounceRecord::yd,  &BounceRecord::xdd, &BounceRecord::ydd, &BounceRecord::tz,
        &BounceRecord::tzd, &BounceRecord::tzdd, &BounceRecord::spd, &BounceRecord::ang,
        &BounceRecord::fx,  &BounceRecord::fy};
};

}  // namespace arcwell::bounce
