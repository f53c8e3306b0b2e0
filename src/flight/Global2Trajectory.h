// The flight frame of one flight: z along the given up axis, x along the
// horizontal heading of the start velocity, y = z x x to the left of it. A start
// velocity within 0.1 degrees of the up axis has no heading; the frame then
// takes its direction from the spin, so that back spin still lifts in the x-z
// plane.
#pragma once

#include "runtime/vector3.h"

namespace arcwell::flight {

struct TrajectoryFrame {
    Vec3 v;  // start velocity in the flight frame, m/s
    Vec3 w;  // start spin in the flight frame, rad/s
    Mat3 T;  // rows: the flight frame's axes in global coordinates
};

// zAxis of any non-zero length; v (m/s) and w (rad/s) in global coordinates.
// Raises when the frame is degenerate: a zero up axis, or a vertical start
// velocity with a spin parallel to the up axis.
TrajectoryFrame Global2Trajectory(const Vec3& zAxis, const Vec3& v, const Vec3& w);

}  // namespace arcwell::flight
