// One flight of the ball, one element per sample in every array. Filled in the
// flight frame by the trajectory solve, rotated to global axes afterwards.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "runtime/pathFields.h"

namespace arcwell::flight {

struct FlightRecord {
    std::int32_t nPts = 0;
    // The arrays of ARCWELL_FLIGHT_FIELDS, positions in m.
#define ARCWELL_FLIGHT_MEMBER(name, join) std::vector<double> name;
    ARCWELL_FLIGHT_FIELDS(ARCWELL_FLIGHT_MEMBER)
#undef ARCWELL_FLIGHT_MEMBER
    double aeroAngle = 0.0;   // rad
    double zMax = 0.0;        // m, greatest height after the clip
    double carry = 0.0;       // m, horizontal distance to the landing sample

    using Array = std::vector<double> FlightRecord::*;
    // Worked out for the record alone and read by nothing that follows in a
    // shot (the impacts, the hop test, the path's joins and its summary): the
    // coefficients with their lookup and norms, the accelerations and the
    // angles. A flight recorded for its summary leaves them empty.
    static constexpr std::array<Array, 15> recordOnly = {
        &FlightRecord::spdRel, &FlightRecord::cl,   &FlightRecord::cd,   &FlightRecord::cm,
        &FlightRecord::srp,    &FlightRecord::re,   &FlightRecord::xdd,  &FlightRecord::ydd,
        &FlightRecord::zdd,    &FlightRecord::tx,   &FlightRecord::ty,   &FlightRecord::tz,
        &FlightRecord::txdd,   &FlightRecord::tydd, &FlightRecord::tzdd};
    // The 27 arrays in record order: operations "for every array" walk this.
#define ARCWELL_FLIGHT_ARRAY(name, join) &FlightRecord::name,
    static constexpr std::array<Array, 27> arrays = {ARCWELL_FLIGHT_FIELDS(ARCWELL_FLIGHT_ARRAY)};
#undef ARCWELL_FLIGHT_ARRAY
    // Per array of `arrays`, whether it is one of `recordOnly`.
    static constexpr std::array<bool, 27> isRecordOnly = [] {
        std::array<bool, 27> only{};
        for (std::size_t j = 0; j < arrays.size(); ++j) {
            for (const Array r : recordOnly) {
                only[j] = only[j] || arrays[j] == r;
            }
        }
        return only;
    }();
};

}  // namespace arcwell::flight
