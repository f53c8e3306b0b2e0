// The roll to rest, a record of fixed size: at most 100 equally spaced samples,
// roll frame (x along the motion, spin about y) until rotated to global axes.
#pragma once

#include <array>

namespace arcwell::roll {

struct RollRecord {
    static constexpr int maxSamples = 100;
    using Row = std::array<double, maxSamples>;

    double nPts = 0.0;      // samples held in each array: 100, or 2
    double tSlide = 0.0;    // s, end of sliding
    double xSlide = 0.0;    // m, position when sliding ends
    double xdSlide = 0.0;   // m/s
    double tydSlide = 0.0;  // rad/s
    double tRoll = 0.0;     // s, duration of the rolling phase
    double xRoll = 0.0;     // m, signed distance of the rolling phase
    Row t{};                // s since the roll started
    Row x{}, y{}, z{};      // m
    Row xd{}, yd{}, zd{};   // m/s
    Row xdd{}, ydd{}, zdd{};     // m/s^2
    Row tx{}, ty{}, tz{};        // rad
    Row txd{}, tyd{}, tzd{};     // rad/s
    Row txdd{}, tydd{}, tzdd{};  // rad/s^2
    Row spd{};  // m/s, |xd|
    Row spn{};  // rad/s, |tyd|

    int width() const { return static_cast<int>(nPts); }
};

}  // namespace arcwell::roll
