// Equations of motion of the ball in flight: gravity along -z, drag against
// the velocity relative to the air, lift across it and the spin axis, and an
// aerodynamic moment that slows the spin without turning its axis.
#pragma once

#include <array>

#include "flight/GetClCdCm.h"
#include "flight/LookupAeroTable.h"
#include "flight/WindAtHeight.h"

namespace arcwell::flight {

// Flight frame, each axis with its value and its rate side by side:
// x, xd, y, yd, z, zd (m, m/s), tx, txd, ty, tyd, tz, tzd (rad, rad/s).
using FlightState = std::array<double, 12>;

struct FlightParameters {
    AeroModel aeroModel = AeroModel::constant;
    double clConst = 0.0;  // coefficients of the constant model
    double cdConst = 0.0;
    double cmConst = 0.0;
    double rho = 0.0;  // air density, kg/m^3
    double mu = 0.0;   // dynamic viscosity, Pa s
    double g = 0.0;    // m/s^2, along -z
    double r = 0.0;    // ball radius, m
    double m = 0.0;    // ball mass, kg
    double I = 0.0;    // moment of inertia, kg m^2
    WindProfile wind{0.0, {0.0, 0.0, 0.0}};
};

// The time derivative of y. tableX is consulted by the table model only. Ends
// the run through GetClCdCm when the table model meets a ball with no speed
// through the air.
FlightState TrajectoryEqns(const FlightState& y, const FlightParameters& p,
                           AeroTableLookup& tableX);

}  // namespace arcwell::flight
