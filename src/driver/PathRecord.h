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

    // Only the arrays the summary reads are kept (the others stay empty): the
    // path of a shot whose caller wants the summary alone.
    bool summaryOnly = false;

    using Array = std::vector<double> PathRecord::*;
    // The 28 arrays in record order.
#define ARCWELL_PATH_ARRAY(name, join) &PathRecord::name,
    static constexpr std::array<Array, 28> arrays = {ARCWELL_PATH_FIELDS(ARCWELL_PATH_ARRAY)};
#undef ARCWELL_PATH_ARRAY

    // Whether the summary (summarizeShot), the impacts (the velocity and spin
    // at a landing) or the joins of later phases (t, positions and angles)
    // read the array.
    static constexpr bool readBySummary(Array array)
    {
        for (const Array unread :
             {&PathRecord::xdd, &PathRecord::ydd, &PathRecord::zdd,
              &PathRecord::txdd, &PathRecord::tydd, &PathRecord::tzdd, &PathRecord::spdRel,
              &PathRecord::cl, &PathRecord::cd, &PathRecord::cm, &PathRecord::srp,
              &PathRecord::re}) {
            if (array == unread) {
                return false;
            }
        }
        return true;
    }
};

}  // namespace arcwell::driver
