// Any bytes as one shot's inputs through the C++ API on the shipped data.
// Refusals (OutOfRange) and reports (Error) are expected outcomes, except an
// integration's step bound; a returned shot must be finite but for the
// summary ratios documented as inf or NaN. A run that outlasts libFuzzer's
// -timeout is a hang, and a finding.
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "arcwell/arcwell.hpp"
#include "fuzzInput.h"

namespace {

// Each input from 8 bytes: with the first byte odd, the bytes are the double
// itself (NaN, inf, subnormals, 1e308); otherwise a signed fraction of the
// input's scale, twice the bound the entry points apply, so that most inputs
// land around the bounds where the work of a shot is largest.
double decode(const std::uint8_t* bytes, double scale)
{
    std::uint64_t raw = 0;
    for (int b = 7; b >= 0; --b) {
        raw = (raw << 8) | bytes[b];
    }
    if ((bytes[0] & 1u) != 0) {
        return std::bit_cast<double>(raw);
    }
    const auto fraction = static_cast<double>(static_cast<std::int64_t>(raw)) * 0x1p-63;
    return fraction * scale;
}

bool documentedUndefined(const std::string& field)
{
    return field == "apexAng" || field == "apexAngRatio" || field == "apexRatio085" ||
           field == "elevFromLandY" || field == "elevFromLandX";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const arcwell::Tables tables(ARCWELL_DATA_DIR);
    constexpr std::size_t count = 12;
    if (size < 8 * count + 1) {
        return -1;  // not kept in the corpus
    }
    constexpr double scale[count] = {400.0, 180.0, 360.0, 22000.0, 200000.0, 1000.0,
                                     200.0, 200.0, 200000.0, 180.0, 400.0, 720.0};
    double v[count];
    for (std::size_t k = 0; k < count; ++k) {
        v[k] = decode(data + 8 * k, scale[k]);
    }
    const arcwell::Launch launch{v[0], v[1], v[2], v[3], v[4]};
    arcwell::Conditions conditions;
    conditions.temperature = v[5];
    conditions.pressure = v[6] + 29.92;
    conditions.humidity = v[7];
    conditions.altitude = v[8];
    conditions.latitude = v[9];
    conditions.windSpeed = v[10];
    conditions.windFrom = v[11];
    conditions.surface = data[8 * count] % 10;

    arcwell::Shot shot;
    try {
        shot = arcwell::simulate(launch, conditions, tables);
    } catch (const arcwell::Error& error) {
        // An integration that runs into its step bound is a hang made finite:
        // inside the bounds the entry points apply, a finding.
        arcwell::fuzzing::require(std::string(error.what()).find("within its limit of") ==
                                  std::string::npos);
        return 0;
    }
    arcwell::fuzzing::require(shot.summary.k1 == 1.0);
    for (const auto& [name, field] : arcwell::summaryFields) {
        arcwell::fuzzing::require(std::isfinite(shot.summary.*field) || documentedUndefined(name));
    }
    for (const auto& [name, array] : arcwell::pathFields) {
        for (const double value : shot.path.*array) {
            arcwell::fuzzing::require(std::isfinite(value));
        }
    }
    return 0;
}
