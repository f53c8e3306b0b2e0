#include "io/pathPhases.h"

namespace arcwell::app {

PathPhases pathPhases(const Path& path, double hops)
{
    std::vector<std::size_t> starts{0};
    for (std::size_t k = 1; k < path.size(); ++k) {
        if (path.t[k] == path.t[k - 1]) {
            starts.push_back(k);
        }
    }
    const std::size_t flights = hops >= 0.0 ? static_cast<std::size_t>(hops) + 1 : 1;
    PathPhases phases;
    phases.rollStart = path.size();
    for (std::size_t s = 1; s <= starts.size(); ++s) {
        const std::size_t end = s < starts.size() ? starts[s] : path.size();
        if (s <= flights) {
            if (end > 0) {
                phases.landings.push_back(end - 1);
            }
        } else {
            phases.rollStart = starts[s - 1];
            break;
        }
    }
    return phases;
}

}  // namespace arcwell::app
