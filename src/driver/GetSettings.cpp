#include "driver/GetSettings.h"

#include "runtime/constants.h"

namespace arcwell::driver {

Settings GetSettings(double altFt, double latDeg, double angDeg)
{
    Settings settings;
    settings.altitude = altFt * 0.30480370641307;
    settings.latitude = latDeg * degToRad;
    settings.angle = angDeg * degToRad;
    return settings;
}

}  // namespace arcwell::driver
