// Where a path's flights end and its roll begins. Every flight after the
// first, and the roll, starts with a copy of the sample it starts from (same
// time), so the phases are found from the path alone.
#pragma once

#include <cstddef>
#include <vector>

#include "arcwell/arcwell.hpp"

namespace arcwell::app {

struct PathPhases {
    std::vector<std::size_t> landings;  // sample index of each landing, in order
    std::size_t rollStart = 0;          // first sample of the roll; size() when there is none
};

// `hops` is the summary's number of hops: the launch flight and that many
// hops are flights, what follows is the roll.
PathPhases pathPhases(const Path& path, double hops);

}  // namespace arcwell::app
