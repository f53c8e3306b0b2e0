// Density of moist air from pressure, temperature and humidity, with the
// density altitude that the same density would have in the standard
// atmosphere.
#pragma once

namespace arcwell::driver {

// pressure in Pa, temperature in K, relativeHumidity as a fraction. Returns
// kg/m^3 and writes the density altitude in m. A pressure that is not positive
// gives 0 for both without a report.
double awDensity(double pressure, double temperature, double relativeHumidity,
                 double& densityAltitude);

}  // namespace arcwell::driver
