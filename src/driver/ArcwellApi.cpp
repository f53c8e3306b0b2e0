// The exported entry points. Arcwell reads both data files through the
// process-wide file table, hands the shot to the core and copies the result
// into the host's records; a failed check anywhere is rendered as its report
// and stops the process (atBoundary).
#include <cstdio>
#include <cstring>
#include <iterator>
#include <vector>

#include "Arcwell.h"
#include "driver/GetSettings.h"
#include "driver/selectGroundRow.h"
#include "driver/simulateShot.h"
#include "runtime/constants.h"
#include "runtime/elementCount.h"
#include "runtime/hostRecordArrays.h"
#include "runtime/raise.h"
#include "runtime/renderReport.h"
#include "tables/FileTable.h"
#include "tables/ReadGroundTable.h"
#include "tables/awReadAeroTableIX.h"

namespace {

using arcwell::driver::PathRecord;

// The library's only process-wide state. Calls must not overlap.
bool isInitialized = false;
arcwell::tables::FileTable openFiles;

using arcwell::runtime::pathArrays;

// Makes `array` a 1 x n row holding `values` (n elements), growing its block
// by the host's own rules.
void assignRow(emxArray_real_T* array, const double* values, int32_T n)
{
    const int32_T oldCount = arcwell::runtime::elementCount(array->size, array->numDimensions);
    array->size[0] = 1;
    array->size[1] = n;
    emxEnsureCapacity_real_T(array, oldCount);
    if (n > 0) {
        std::memcpy(array->data, values, static_cast<std::size_t>(n) * sizeof(double));
    }
}

// One record of one sample of zeros, created on the first call and reused on
// later ones.
void resetPath(struct1_T path0_data[1], int32_T path0_size[2])
{
    const int32_T oldCount = path0_size[0] * path0_size[1];
    path0_size[0] = 1;
    path0_size[1] = 1;
    emxEnsureCapacity_struct1_T(path0_data, path0_size, oldCount);
    struct1_T& record = path0_data[0];
    record.aeroAngle = 0.0;
    record.nPts = 1;
    const double zero = 0.0;
    for (const auto array : pathArrays) {
        assignRow(record.*array, &zero, 1);
    }
}

void copyPath(const PathRecord& path, struct1_T& record)
{
    record.aeroAngle = path.aeroAngle;
    record.nPts = path.nPts;
#define ARCWELL_COPY_PATH_ARRAY(name, join) \
    assignRow(record.name, path.name.data(), static_cast<int32_T>(path.name.size()));
    ARCWELL_PATH_FIELDS(ARCWELL_COPY_PATH_ARRAY)
#undef ARCWELL_COPY_PATH_ARRAY
}

void reportOutOfRange()
{
    using arcwell::runtime::Message;
    std::printf("%s\n", arcwell::runtime::messageText(Message::outOfRangeInputs));
    std::fflush(stdout);
    std::printf("%s\n", arcwell::runtime::messageText(Message::outOfRangeRow));
    std::fflush(stdout);
}

}  // namespace

extern "C" {

ARCWELL_API void Arcwell_initialize(void)
{
    openFiles.clear();
    isInitialized = true;
}

ARCWELL_API void Arcwell_terminate(void)
{
    isInitialized = false;
}

ARCWELL_API void Arcwell(real_T ballSpdMph, real_T backSpinRpm, real_T launchAngDeg,
                         real_T sideAngDeg, real_T sideSpinRpm, real_T in6, real_T tempF,
                         real_T pressInHg, real_T rhPct, real_T altFt, real_T latDeg,
                         real_T angDeg, struct0_T* summary, struct1_T path0_data[1],
                         int32_T path0_size[2])
{
    arcwell::runtime::atBoundary([&] {
        using namespace arcwell;
        if (!isInitialized) {
            Arcwell_initialize();
        }
        *summary = struct0_T{};
        resetPath(path0_data, path0_size);

        const driver::ShotInputs inputs{ballSpdMph, backSpinRpm, launchAngDeg, sideAngDeg,
                                        sideSpinRpm, in6,        tempF,        pressInHg,
                                        rhPct,       altFt,      latDeg,       angDeg};
        const driver::Settings settings = driver::GetSettings(altFt, latDeg, angDeg);
        const tables::GroundTable ground = tables::ReadGroundTable(openFiles, settings.grndFile);
        const tables::AeroTables aero = tables::awReadAeroTableIX(openFiles, settings.aeroFile);
        const tables::GroundRow row = driver::selectGroundRow(ground, entryGroundRowId);

        const driver::ShotResult shot =
            driver::simulateShot(settings, inputs, row, aero.tableX, Vec3{0.0, 0.0, 0.0});
        if (shot.outcome == driver::ShotOutcome::outOfRange) {
            reportOutOfRange();
            return;
        }
        driver::copySummary(shot.summary, *summary);
        copyPath(shot.path, path0_data[0]);
        openFiles.cfcloseAll();
    });
}

}  // extern "C"
