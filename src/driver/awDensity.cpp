#include "driver/awDensity.h"

#include "runtime/nonFiniteMath.h"
#include "runtime/raise.h"

namespace arcwell::driver {
namespace {

constexpr double dryAirGasConstant = 287.05;  // J/(kg K)
constexpr double vapourGasConstant = 461.495; // J/(kg K)

// Saturation vapour pressure over water in Pa at tc degrees Celsius:
// 6.1078 hPa / p(tc)^8 with p of degree 9, by Horner's rule. Two coefficients
// are not the doubles nearest to 4.3884187e-9 and -6.1117958e-7 but their
// neighbours; they stay as they are because results are compared to the last
// bit.
double saturationPressure(double tc)
{
    double p = -3.0994571e-20;
    p = p * tc + 1.1112018e-17;
    p = p * tc + -1.7892321e-15;
    p = p * tc + 2.1874425e-13;
    p = p * tc + -2.9883885e-11;
    p = p * tc + 4.3884187000000004e-9;
    p = p * tc + -6.111795799999999e-7;
    p = p * tc + 7.8736169e-5;
    p = p * tc + -0.0090826951;
    p = p * tc + 0.99999683;
    return 6.1078 * runtime::rt_powd_snf(p, -8.0) * 100.0;
}

}  // namespace

double awDensity(double pressure, double temperature, double relativeHumidity,
                 double& densityAltitude)
{
    if (0.0 >= pressure) {
        densityAltitude = 0.0;
        return 0.0;
    }
    // The round trip through Celsius is kept: Tk can differ from the
    // temperature passed in by one unit in the last place.
    const double tc = temperature - 273.15;
    const double tk = 273.15 + tc;
    if (tk <= 0.0) {
        runtime::raiseOwnError("awDensity: temperature (K)<=0");
    }
    // A negative humidity stands for "unknown": the saturation pressure at
    // absolute zero is used, not scaled by the humidity.
    const double pv = relativeHumidity >= 0.0 ? relativeHumidity * saturationPressure(tc)
                                              : 6.500735789836286e-22;
    const double rho = (pressure - pv) / (dryAirGasConstant * tk) + pv / (tk * vapourGasConstant);

    // Ratio to the sea-level density 2934817.83 / 2395771.3079999997 kg/m^3.
    const double ratio = 2395771.3079999997 * rho / 2934817.83;
    if (ratio < 0.0) {
        runtime::raisePowerDomainError();
    }
    // Geopotential km (288.15 K / 6.5 K/km), then geometric height with an
    // earth radius of 6356 km.
    const double h = 44.33076923076923 * (1.0 - runtime::rt_powd_snf(ratio, 0.23496924566952423));
    densityAltitude = 1000.0 * (h * 6356.0 / (6356.0 - h));
    return rho;
}

}  // namespace arcwell::driver
