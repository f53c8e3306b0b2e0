// A host of the installed C++ API: the data found from where the library is
// installed, one shot through the public model. Exit status 0 when every
// check holds.
#include <cstdio>
#include <cstdlib>

#include "arcwell/arcwell.hpp"

int main()
{
    ::unsetenv("ARCWELL_DATA");
    try {
        const arcwell::Tables tables;
        arcwell::ShotInput input;
        input.ballSpeed = 167.0;
        input.launch = 10.9;
        input.backSpin = 2686.0;
        input.altitude = 5280.0;
        input.surface = "firm-fairway";
        const arcwell::Result result = arcwell::simulate(input, tables);
        std::printf("%.1f yd carry, %.1f yd total on %s at %.2f inHg (%s)\n", result.carry,
                    result.total, result.surfaceName.c_str(), result.stationPressure,
                    arcwell::pressureSourceName(result.pressureSource));
        if (!(result.carry > 100.0) || result.surfaceId != 5 || tables.surfaceList().empty()) {
            std::fprintf(stderr, "consumer: unexpected result\n");
            return 1;
        }
    } catch (const arcwell::Error& error) {
        std::fprintf(stderr, "consumer: %s\n", error.what());
        return 1;
    }
    return 0;
}
