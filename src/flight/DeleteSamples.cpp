#include "flight/DeleteSamples.h"

#include <algorithm>

namespace arcwell::flight {

void DeleteSamples(std::vector<double>& samples, std::size_t first, std::size_t last)
{
    last = std::min(last, samples.size());
    if (first >= last) {
        return;
    }
    const auto begin = samples.begin();
    samples.erase(begin + static_cast<std::ptrdiff_t>(first),
                  begin + static_cast<std::ptrdiff_t>(last));
}

}  // namespace arcwell::flight
