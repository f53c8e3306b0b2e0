// A host of the installed C++ API: the data found from where the library is
// installed, one shot through the public model, one from an Open Connect
// ball, both through the batch runner. Every public header is included, so
// that one not installed fails the build. Exit status 0 when every check holds.
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "arcwell/arcwell.hpp"
#include "arcwell/embed.h"  // the embedding interface's records, valid C++ too
#include "arcwell/model.hpp"
#include "arcwell/openconnect.hpp"

static_assert(AW_OK == 0 && sizeof(aw_launch) > sizeof(double));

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

        arcwell::openconnect::BallData ball;
        ball.speed = 147.5;
        ball.vla = 14.3;
        ball.totalSpin = 3250.0;
        ball.spinAxis = -13.2;
        const std::vector<arcwell::ShotInput> inputs = {
            input, arcwell::openconnect::shotInput(ball, arcwell::openconnect::unitsNamed("Yards"))};
        std::vector<double> carries(inputs.size());
        const arcwell::BatchReport report = arcwell::forEachShot(
            inputs.size(), 2,
            [&](std::size_t i, std::size_t) {
                carries[i] = arcwell::simulate(inputs[i], tables).carry;
            },
            [](std::size_t) {});
        if (report.done != inputs.size() || carries[0] != result.carry || !(carries[1] > 100.0)) {
            std::fprintf(stderr, "consumer: unexpected batch\n");
            return 1;
        }
    } catch (const arcwell::Error& error) {
        std::fprintf(stderr, "consumer: %s\n", error.what());
        return 1;
    }
    return 0;
}
