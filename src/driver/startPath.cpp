#include "driver/startPath.h"

#include <utility>

#include "driver/flightElevation.h"

namespace arcwell::driver {

void startPath(const flight::FlightRecord& flt, PathRecord& path0)
{
    static_assert(flight::FlightRecord::arrays.size() + 1 == PathRecord::arrays.size(),
                  "the path holds the flight arrays in flight order, then elev");

    // Built aside and moved in, so that a refused elevation leaves the
    // caller's record as it was.
    PathRecord start;
    start.aeroAngle = flt.aeroAngle;
    start.nPts = flt.nPts;
    for (std::size_t i = 0; i < flight::FlightRecord::arrays.size(); ++i) {
        start.*PathRecord::arrays[i] = flt.*flight::FlightRecord::arrays[i];
    }
    for (std::vector<double>* position : {&start.x, &start.y, &start.z}) {
        for (double& value : *position) {
            value = value * yardsPerMetre;
        }
    }
    start.elev = flightElevation(flt.zd, flt.spd);
    path0 = std::move(start);
}

}  // namespace arcwell::driver
