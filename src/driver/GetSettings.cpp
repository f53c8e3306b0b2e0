#include "driver/GetSettings.h"

namespace arcwell::driver {

Settings GetSettings(double altFt, double latDeg, double angDeg)
{
    Settings settings;
    settings.altitude = altFt * 0.30480370641307;
    settings.latitude = latDeg * 0.017453292519943295;
    settings.angle = angDeg * 0.017453292519943295;
    return settings;
}

}  // namespace arcwell::driver
