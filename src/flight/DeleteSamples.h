// Removes samples from one per-sample array of a record.
#pragma once

#include <cstddef>
#include <vector>

namespace arcwell::flight {

// Removes elements first .. last - 1 (counted from 0), keeping the order of
// the others; a range reaching past the end stops at the end.
void DeleteSamples(std::vector<double>& samples, std::size_t first, std::size_t last);

}  // namespace arcwell::flight
