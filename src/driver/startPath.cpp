#include "driver/startPath.h"

#include <utility>

#include "driver/flightElevation.h"

namespace arcwell::driver {

void keepSample(PathRecord& path0, const flight::FlightRecord& flt, std::size_t k)
{
    const PathSample at{flt.xd[k],  flt.yd[k],  flt.zd[k],  flt.txd[k], flt.tyd[k],
                        flt.tzd[k], flt.spd[k], flt.spn[k], sampleElevation(flt.zd[k], flt.spd[k])};
    path0.kept.push_back({path0.nPts, at});
}

void startPath(const flight::FlightRecord& flt, PathRecord& path0, bool summaryOnly)
{
    // Built aside and moved in, so that a refused elevation leaves the
    // caller's record as it was.
    PathRecord start;
    start.aeroAngle = flt.aeroAngle;
    start.summaryOnly = summaryOnly;
#define ARCWELL_START_COLUMN(name, join)              \
    if (start.holds(&PathRecord::name)) {             \
        start.name = flt.name;                        \
    }
    ARCWELL_FLIGHT_FIELDS(ARCWELL_START_COLUMN)
#undef ARCWELL_START_COLUMN
    for (std::vector<double>* position : {&start.x, &start.y, &start.z}) {
        for (double& value : *position) {
            value = value * yardsPerMetre;
        }
    }
    if (!summaryOnly) {
        start.elev = flightElevation(flt.zd, flt.spd);
    } else {
        requireElevationDomain(flt.zd, flt.spd);
        if (flt.nPts > 0) {
            start.nPts = 1;
            keepSample(start, flt, 0);
            start.nPts = flt.nPts;
            keepSample(start, flt, static_cast<std::size_t>(flt.nPts - 1));
        }
    }
    start.nPts = flt.nPts;
    path0 = std::move(start);
}

}  // namespace arcwell::driver
