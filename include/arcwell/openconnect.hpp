// Open Connect v1, the JSON that launch monitors and their connectors send a
// golf simulator over TCP, mapped onto Arcwell's public model of a shot. The
// mapping lives here, not in a front end, so that the server, the Python
// package and any host read a monitor's ball data the same way.
//
//   arcwell::openconnect::BallData ball;
//   ball.speed = 147.5;  ball.vla = 14.3;  ball.hla = 2.3;
//   ball.totalSpin = 3250.0;  ball.spinAxis = -13.2;
//   const arcwell::ShotInput input =
//       arcwell::openconnect::shotInput(ball, arcwell::openconnect::unitsNamed("Yards"));
//
// Signs are the protocol's, which are Arcwell's: HLA right positive, SpinAxis
// and SideSpin positive for a ball curving right.
#pragma once

#include <optional>
#include <string_view>

#include "arcwell/model.hpp"

namespace arcwell::openconnect {

// The message's BallData object as sent; a key that is absent stays empty.
// Speed is in the message's units (mph for "Yards", m/s for "Metres"), angles
// in degrees, spin in rpm.
struct BallData {
    std::optional<double> speed;
    std::optional<double> spinAxis;   // deg, positive tilted right (curves right)
    std::optional<double> totalSpin;  // rpm
    std::optional<double> backSpin;   // rpm
    std::optional<double> sideSpin;   // rpm, positive curves right
    std::optional<double> hla;        // deg, horizontal launch angle, right positive
    std::optional<double> vla;        // deg, vertical launch angle
    std::optional<double> carryDistance;  // the monitor's own carry: reported, never used
};

// The message's ClubData object: what the monitor measured of the club. It is
// carried with the shot (the log, the range page) and never simulated: the
// ball's launch is the whole of the physics. Monitors send 0 for what they do
// not measure, so a zero is kept as sent.
struct ClubData {
    std::optional<double> speed;        // mph | m/s, in the message's units
    std::optional<double> path;         // deg, right positive (in to out)
    std::optional<double> face;         // deg, FaceToTarget, right positive (open)
    std::optional<double> attackAngle;  // deg, AngleOfAttack, positive up
    std::optional<double> loft;         // deg, dynamic loft

    bool any() const { return speed || path || face || attackAngle || loft; }
};

// The message's "Units": "Yards" (also the default for an empty name) is
// imperial, "Metres" (or "Meters") metric. Throws InvalidInput for any other.
ARCWELL_CPP_API Units unitsNamed(std::string_view name);
// "Yards" or "Metres", as the protocol spells them.
ARCWELL_CPP_API const char* unitsName(Units units);

// The shot of `ball`, in `units`, in the conditions of `conditions` (its
// weather, altitude, wind, surface and precision, converted from its own units
// when they differ; its launch values and spin are replaced). The spin form
// follows the protocol's host: TotalSpin with SpinAxis (0 when absent) wins
// whenever TotalSpin is given, unless SpinAxis is absent and BackSpin is
// there; otherwise BackSpin with SideSpin (0 when absent). HLA defaults to 0.
// Throws InvalidInput naming the protocol's key for a missing Speed, VLA or
// spin; limits are checked by arcwell::check().
ARCWELL_CPP_API ShotInput shotInput(const BallData& ball, Units units,
                                    const ShotInput& conditions = {});

}  // namespace arcwell::openconnect
