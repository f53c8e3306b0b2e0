#include "driver/Launch2Global.h"

#include <cmath>

namespace arcwell::driver {

LaunchVectors Launch2Global(double speed, double launchAngle, double sideAngle, double sideSpin,
                            double backSpin)
{
    const double horizontal = std::cos(launchAngle) * speed;
    return {{std::cos(sideAngle) * horizontal, std::sin(sideAngle) * horizontal,
             std::sin(launchAngle) * speed},
            {0.0, backSpin, sideSpin}};
}

}  // namespace arcwell::driver
