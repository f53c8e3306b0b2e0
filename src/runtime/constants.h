// The ball, the unit factors and the angle thresholds every phase shares.
// Each value is written to its last digit: results are compared near bit
// level, so a factor is never recomputed from another (1/rpmPerRadps is not
// rpmToRadps to the bit).
#pragma once

namespace arcwell {

inline constexpr double pi = 3.141592653589793;

// The ball.
inline constexpr double ballRadius = 0.02137435991221653;      // m
inline constexpr double ballMass = 0.04592669872085639;        // kg
inline constexpr double ballInertia = 8.32588605503352e-06;    // kg m², about a diameter

// Unit factors.
inline constexpr double mphToMps = 0.4470454360725027;         // (m/s) per mph
inline constexpr double mpsToMph = 2.2369090909090907;         // mph per (m/s)
inline constexpr double rpmToRadps = 0.10471975511965977;      // (rad/s) per rpm
inline constexpr double radpsToRpm = 9.549296585513721;        // rpm per (rad/s)
inline constexpr double degToRad = 0.017453292519943295;       // rad per degree
inline constexpr double radToDeg = 57.29577951308232;          // degrees per rad
// 3.2808 / 3 as the double that division gives: one unit in the last place
// above the double nearest 1.0936. Hosts compare paths bit for bit, so the
// rounded quotient is the factor, not the decimal.
inline constexpr double yardsPerMetre = 1.0936000000000001;    // yd per m

// Within 0.1° of a frame's normal (or of its opposite) a velocity gives no
// usable heading along the plane.
inline constexpr double minFrameAngle = 0.0017453292519943296;  // rad, 0.1°
inline constexpr double maxFrameAngle = 3.139847324337799;      // rad, 180° - 0.1°

// The ground row the C entry point simulates on, and so the id its summary
// reports.
inline constexpr double entryGroundRowId = 5.0;

// The flight: the wind profile's reference height, the largest steps and the
// constant coefficients of the hops.
inline constexpr double windRefHeight = 10.05852231163131;  // m (33 ft)
inline constexpr double maxLaunchStep = 0.1;                // s
inline constexpr double maxHopStep = 0.02;                  // s
inline constexpr double hopCl = 0.15;
inline constexpr double hopCd = 0.2;
inline constexpr double hopCm = 0.004;

}  // namespace arcwell
