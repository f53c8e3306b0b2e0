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

// `flt` in the global frame. Every array of the flight is appended whole; nPts
// becomes path0.nPts + flt.nPts, held at the largest int32.
void AppendFlight(const flight::FlightRecord& flt, PathRecord& path0);

namespace detail {

// Values of the path at column k that appended samples are shifted by.
struct PathOffsets {
    double t, x, y, z;   // s, yd
    double tx, ty, tz;   // rad
};

// Check sites of the offset reads, in the order t, x, y, z, tx, ty, tz.
using OffsetSites = std::array<runtime::BoundsSite, 7>;

// Reads column k (from 1) of t, x, y, z, tx, ty and tz, checking each array in
// that order before anything is appended.
PathOffsets offsetsAt(const PathRecord& path0, std::int32_t k, const OffsetSites& sites);

// The three ways a phase's samples join the path: shifted by the path's value
// at the join (time, rotation angles), converted from metres to yards and
// shifted (positions), or taken as they are (rates, speeds, coefficients).
void appendShifted(std::vector<double>& row, std::span<const double> values, double offset);
void appendPosition(std::vector<double>& row, std::span<const double> values, double offset);
void appendAsIs(std::vector<double>& row, std::span<const double> values);

}  // namespace detail

}  // namespace arcwell::driver
