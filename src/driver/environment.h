// The air and gravity that every phase of a shot sees, from the site and
// weather inputs. Plain formulas, each evaluated in one fixed order: results
// are compared with other implementations to the last bit.
#pragma once

namespace arcwell::driver {

// m/s^2 at latitude (rad) and altitude (m), from the international gravity
// formula with a free-air correction.
double gravity(double latitude, double altitude);

// Dynamic viscosity of air in Pa s at temperature (K), by Sutherland's law;
// 0 below 0 K so that a nonsensical temperature gives a zero Reynolds number
// instead of a NaN.
double viscosity(double temperature);

// K from degrees Fahrenheit.
double airTemperature(double tempF);

}  // namespace arcwell::driver
