#include "driver/environment.h"

#include <cmath>

#include "runtime/nonFiniteMath.h"

namespace arcwell::driver {

double gravity(double latitude, double altitude)
{
    // sin 2phi as sin(phi + phi), not 2 sin phi cos phi: the last bit differs.
    const double s = std::sin(latitude);
    const double s2 = std::sin(latitude + latitude);
    const double bracket = 0.0053024 * (s * s) + 1.0 - 5.9e-6 * (s2 * s2);
    return bracket * 9.7803184 - 3.086e-6 * altitude;
}

double viscosity(double temperature)
{
    if (temperature < 0.0) {
        return 0.0;
    }
    // 1.716e-5 Pa s at 273.15 K, Sutherland constant 110.6 K; 383.75 = 273.15 + 110.6.
    return runtime::rt_powd_snf(temperature / 273.15, 1.5) * 1.716e-5 * 383.75 /
           (110.6 + temperature);
}

double airTemperature(double tempF) { return (tempF - 32.0) * 5.0 / 9.0 + 273.15; }

}  // namespace arcwell::driver
