#include "driver/requireFiniteShot.h"

#include <cmath>
#include <cstddef>
#include <string>
#include <string_view>

#include "runtime/raise.h"

namespace arcwell::driver {
namespace {

bool mayBeUndefined(std::string_view field)
{
    return field == "apexAng" || field == "apexAngRatio" || field == "apexRatio085" ||
           field == "elevFromLandY" || field == "elevFromLandX";
}

void requireFinite(double value, const char* field)
{
    if (!std::isfinite(value) && !mayBeUndefined(field)) {
        runtime::raiseNonFiniteResult(std::string("summary field ") + field,
                                      {"requireFiniteShot", __LINE__});
    }
}

void requireFinite(double value, const char* array, std::int32_t index)
{
    if (!std::isfinite(value)) {
        runtime::raiseNonFiniteResult(
            std::string("path array ") + array + ", sample " + std::to_string(index),
            {"requireFiniteShot", __LINE__});
    }
}

void requireFinite(const std::vector<double>& samples, const char* array)
{
    for (std::size_t i = 0; i < samples.size(); ++i) {
        if (!std::isfinite(samples[i])) {
            runtime::raiseNonFiniteResult(
                std::string("path array ") + array + ", sample " + std::to_string(i + 1),
                {"requireFiniteShot", __LINE__});
        }
    }
}

}  // namespace

void requireFiniteShot(const ShotSummary& summary, const PathRecord& path)
{
#define ARCWELL_REQUIRE_FIELD(name) requireFinite(summary.name, #name);
    ARCWELL_SUMMARY_FIELDS(ARCWELL_REQUIRE_FIELD)
#undef ARCWELL_REQUIRE_FIELD
    if (!std::isfinite(path.aeroAngle)) {
        runtime::raiseNonFiniteResult("the path's aeroAngle", {"requireFiniteShot", __LINE__});
    }
#define ARCWELL_REQUIRE_ARRAY(name, join) requireFinite(path.name, #name);
    ARCWELL_PATH_FIELDS(ARCWELL_REQUIRE_ARRAY)
#undef ARCWELL_REQUIRE_ARRAY
    // A path kept for its summary: its arrays above, then its whole samples.
    for (const PathRecord::Kept& kept : path.kept) {
#define ARCWELL_REQUIRE_KEPT(name) requireFinite(kept.sample.name, #name, kept.index);
        ARCWELL_PATH_SAMPLE_FIELDS(ARCWELL_REQUIRE_KEPT)
#undef ARCWELL_REQUIRE_KEPT
    }
}

}  // namespace arcwell::driver
