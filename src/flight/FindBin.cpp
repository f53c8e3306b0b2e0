#include "flight/FindBin.h"

namespace arcwell::flight {

std::size_t FindBin(std::span<const double> g, double u)
{
    std::size_t low = 0;
    std::size_t high = g.size() - 1;
    while (high - low > 1) {
        const std::size_t mid = low + (high - low) / 2;
        if (u >= g[mid]) {
            low = mid;
        } else {
            high = mid;
        }
    }
    return low;
}

std::size_t FindBin(std::span<const double> g, double u, std::size_t near)
{
    const std::size_t n = g.size();
    // Interval j holds u when g[j] <= u < g[j + 1], or u >= g[j] for the last.
    const auto holds = [&g, n, u](std::size_t j) {
        return j + 1 < n && g[j] <= u && (u < g[j + 1] || j + 2 == n);
    };
    if (holds(near)) {
        return near;
    }
    if (holds(near + 1)) {
        return near + 1;
    }
    if (near > 0 && holds(near - 1)) {
        return near - 1;
    }
    return FindBin(g, u);
}

}  // namespace arcwell::flight
