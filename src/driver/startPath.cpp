#include "driver/startPath.h"

#include <utility>

#include "driver/flightElevation.h"

namespace arcwell::driver {

void startPath(const flight::FlightRecord& flt, PathRecord& path0, bool summaryOnly)
{
    // Built aside and moved in, so that a refused elevation leaves the
    // caller's record as it was.
    PathRecord start;
    start.aeroAngle = flt.aeroAngle;
    start.nPts = flt.nPts;
    start.summaryOnly = summaryOnly;
#define ARCWELL_START_COLUMN(name, join)                                  \
    if (!summaryOnly || PathRecord::readBySummary(&PathRecord::name)) { \
        start.name = flt.name;                                            \
    }
    ARCWELL_FLIGHT_FIELDS(ARCWELL_START_COLUMN)
#undef ARCWELL_START_COLUMN
    for (std::vector<double>* position : {&start.x, &start.y, &start.z}) {
        for (double& value : *position) {
            value = value * yardsPerMetre;
        }
    }
    start.elev = flightElevation(flt.zd, flt.spd);
    path0 = std::move(start);
}

}  // namespace arcwell::driver
