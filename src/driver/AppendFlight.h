// Appends a hop to the path. A hop starts at time 0 and at the origin of its
// own frame, so its samples are shifted by the path's last sample: its first
// sample repeats the landing it starts from.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "driver/PathRecord.h"
#include "flight/FlightRecord.h"
#include "runtime/Report.h"

namespace arcwell::driver {

// `flt` in the global frame. Every array of the flight is appended whole (of a
// path kept for its summary, the arrays it holds and the landing's whole
// sample); nPts becomes path0.nPts + flt.nPts, held at the largest int32.
void AppendFlight(const flight::FlightRecord& flt, PathRecord& path0);

namespace detail {

// Per path array, in the order of PathRecord::arrays: the path's value at
// the join for the arrays that are shifted (t, x, y, z, tx, ty, tz), 0 for
// the others.
using PathOffsets = std::array<double, PathRecord::arrays.size()>;

// Check sites of the offset reads, in the order t, x, y, z, tx, ty, tz.
using OffsetSites = std::array<runtime::BoundsSite, 7>;

// Reads column k (from 1) of t, x, y, z, tx, ty and tz, checking each array in
// that order before anything is appended; of a path kept for its summary,
// those it holds.
PathOffsets offsetsAt(const PathRecord& path0, std::int32_t k, const OffsetSites& sites);

// A phase's samples of each path array, in the order of PathRecord::arrays.
using PhaseColumns = std::array<std::span<const double>, PathRecord::arrays.size()>;

// Appends every column to its path array the way ARCWELL_PATH_FIELDS says it
// joins: shifted by `at`, converted to yards and shifted, or as it is. A path
// kept for its summary only takes the columns the summary reads.
void appendColumns(PathRecord& path0, const PathOffsets& at, const PhaseColumns& columns);

}  // namespace detail

}  // namespace arcwell::driver
