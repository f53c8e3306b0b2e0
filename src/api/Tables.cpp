#include <cmath>
#include <utility>

#include "api/TablesData.h"
#include "runtime/Report.h"
#include "runtime/raise.h"
#include "tables/FileTable.h"
#include "tables/ReadGroundTable.h"
#include "tables/awReadAeroTableIX.h"

namespace arcwell {

OutOfRange::OutOfRange() : Error(runtime::outOfRangeNotice()) {}

Tables::Tables(const std::filesystem::path& directory)
    : Tables(directory / "aero.bin", directory / "grnd.bin")
{
}

Tables::Tables(const std::filesystem::path& aeroFile, const std::filesystem::path& groundFile)
{
    // A table of its own: loading never touches the C interface's open files,
    // so tables may be loaded on any thread. The ground file is read first, as
    // the C entry point does.
    tables::FileTable files;
    auto data = std::make_shared<Data>();
    try {
        data->ground = tables::ReadGroundTable(files, groundFile.string());
        data->aero = tables::awReadAeroTableIX(files, aeroFile.string());
    } catch (const runtime::Report& report) {
        throw Error(report.what());
    }
    data_ = std::move(data);
}

std::vector<int> Tables::surfaces() const
{
    const tables::GroundColumn& ids = data_->ground.id;
    return std::vector<int>(ids.values.begin(), ids.values.begin() + ids.count);
}

Launch Launch::fromSpinAxis(double ballSpeed, double launchAngle, double direction,
                            double totalSpin, double spinAxis)
{
    const double axis = spinAxis * 0.017453292519943295;
    return {ballSpeed, launchAngle, direction, totalSpin * std::cos(axis),
            totalSpin * std::sin(axis)};
}

}  // namespace arcwell
