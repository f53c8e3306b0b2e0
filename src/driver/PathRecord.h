// The shot's path, launch to rest: flight and roll samples in global axes,
// positions in yards. The C boundary copies it into the host's struct1_T.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "runtime/pathFields.h"

namespace arcwell::driver {

struct PathRecord {
    double aeroAngle = 0.0;   // rad, of the launch flight
    std::int32_t nPts = 0;
    // The arrays of ARCWELL_PATH_FIELDS: t since launch, positions in yd.
#define ARCWELL_PATH_MEMBER(name, join) std::vector<double> name;
    ARCWELL_PATH_FIELDS(ARCWELL_PATH_MEMBER)
#undef ARCWELL_PATH_MEMBER

    using Array = std::vector<double> PathRecord::*;
    // The 28 arrays in record order.
#define ARCWELL_PATH_ARRAY(name, join) &PathRecord::name,
    static constexpr std::array<Array, 28> arrays = {ARCWELL_PATH_FIELDS(ARCWELL_PATH_ARRAY)};
#undef ARCWELL_PATH_ARRAY
};

}  // namespace arcwell::driver
