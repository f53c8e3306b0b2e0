#include "driver/flightElevation.h"

#include <cmath>
#include <cstddef>

#include "runtime/raise.h"

namespace arcwell::driver {

void requireElevationDomain(const std::vector<double>& zd, const std::vector<double>& spd)
{
    const std::size_t a = zd.size();
    const std::size_t b = spd.size();
    if (a != 1 && b != 1 && a != b) {
        runtime::raise(runtime::Message::incompatibleSizes, {"assertCompatibleDims", 13});
    }
    const std::size_t width = (b == 1) ? a : b;
    // NaN compares false both ways and passes.
    for (std::size_t i = 0; i < width; ++i) {
        const double q = zd[a == 1 ? 0 : i] / spd[b == 1 ? 0 : i];
        if (q < -1.0 || q > 1.0) {
            runtime::raiseAcosDomainError();
        }
    }
}

double sampleElevation(double zd, double spd) { return 1.5707963267948966 - std::acos(zd / spd); }

std::vector<double> flightElevation(const std::vector<double>& zd, const std::vector<double>& spd)
{
    // The whole row is checked first: a refused ratio leaves no half-computed
    // result behind.
    requireElevationDomain(zd, spd);
    const std::size_t a = zd.size();
    const std::size_t b = spd.size();
    std::vector<double> elev((b == 1) ? a : b);
    for (std::size_t i = 0; i < elev.size(); ++i) {
        elev[i] = sampleElevation(zd[a == 1 ? 0 : i], spd[b == 1 ? 0 : i]);
    }
    return elev;
}

}  // namespace arcwell::driver
