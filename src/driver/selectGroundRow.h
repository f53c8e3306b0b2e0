#pragma once

#include "tables/GroundTable.h"

namespace arcwell::driver {

// The first row, in file order, whose id equals `id` exactly. Every material
// column must reach that row (a short file can cut later columns); no matching
// row gives all zeros, which the roll later rejects through its green speed.
tables::GroundRow selectGroundRow(const tables::GroundTable& ground, double id);

}  // namespace arcwell::driver
