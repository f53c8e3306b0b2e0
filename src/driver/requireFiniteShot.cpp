#include "driver/requireFiniteShot.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <string>

#include "runtime/raise.h"

namespace arcwell::driver {
namespace {

constexpr std::size_t summaryCount = sizeof(struct0_T) / sizeof(double);
static_assert(sizeof(struct0_T) == summaryCount * sizeof(double), "the summary is all doubles");

constexpr std::size_t indexOf(std::size_t offset) { return offset / sizeof(double); }

constexpr std::array<std::size_t, 5> exempt = {
    indexOf(offsetof(struct0_T, apexAng)), indexOf(offsetof(struct0_T, apexAngRatio)),
    indexOf(offsetof(struct0_T, apexRatio085)), indexOf(offsetof(struct0_T, elevFromLandY)),
    indexOf(offsetof(struct0_T, elevFromLandX))};

bool isExempt(std::size_t k)
{
    for (const std::size_t e : exempt) {
        if (k == e) {
            return true;
        }
    }
    return false;
}

constexpr runtime::Location site{"simulateShot", 0};

}  // namespace

void requireFiniteShot(const struct0_T& summary, const PathRecord& path)
{
    const auto values = std::bit_cast<std::array<double, summaryCount>>(summary);
    for (std::size_t k = 0; k < summaryCount; ++k) {
        if (!std::isfinite(values[k]) && !isExempt(k)) {
            runtime::raiseNonFiniteResult("summary value " + std::to_string(k + 1) + " of " +
                                              std::to_string(summaryCount),
                                          site);
        }
    }
    if (!std::isfinite(path.aeroAngle)) {
        runtime::raiseNonFiniteResult("the path's aeroAngle", site);
    }
    for (std::size_t a = 0; a < PathRecord::arrays.size(); ++a) {
        const std::vector<double>& samples = path.*PathRecord::arrays[a];
        for (std::size_t i = 0; i < samples.size(); ++i) {
            if (!std::isfinite(samples[i])) {
                runtime::raiseNonFiniteResult("path array " + std::to_string(a + 1) +
                                                  ", sample " + std::to_string(i + 1),
                                              site);
            }
        }
    }
}

}  // namespace arcwell::driver
