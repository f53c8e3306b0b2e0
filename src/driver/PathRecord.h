// The shot's path, launch to rest: flight and roll samples in global axes,
// positions in yards. The C boundary copies it into the host's struct1_T.
#pragma once

#include <array>
#include <cstdint>
#include <stdexcept>
#include <vector>

#include "runtime/pathFields.h"

namespace arcwell::driver {

// What a path holds of one sample beyond its time and position: the fields
// the summary and the impacts read at a landing, the launch or the roll's start.
#define ARCWELL_PATH_SAMPLE_FIELDS(X) X(xd) X(yd) X(zd) X(txd) X(tyd) X(tzd) X(spd) X(spn) X(elev)

struct PathSample {
#define ARCWELL_PATH_SAMPLE_MEMBER(name) double name = 0.0;
    ARCWELL_PATH_SAMPLE_FIELDS(ARCWELL_PATH_SAMPLE_MEMBER)
#undef ARCWELL_PATH_SAMPLE_MEMBER
};

struct PathRecord {
    double aeroAngle = 0.0;   // rad, of the launch flight
    std::int32_t nPts = 0;
    // The arrays of ARCWELL_PATH_FIELDS: t since launch, positions in yd.
#define ARCWELL_PATH_MEMBER(name, join) std::vector<double> name;
    ARCWELL_PATH_FIELDS(ARCWELL_PATH_MEMBER)
#undef ARCWELL_PATH_MEMBER

    // A path kept for its summary alone (summaryOnly): t, x, y and z of every
    // sample (the apex, its lookahead, the interpolation at 0.85 s and every
    // distance read them), the other arrays empty, and the whole sample only
    // where one is read: the launch, each flight's landing and the roll's
    // start. The rest of a path is worked out for the caller who draws it.
    bool summaryOnly = false;
    struct Kept {
        std::int32_t index;  // from 1
        PathSample sample;
    };
    std::vector<Kept> kept;

    using Array = std::vector<double> PathRecord::*;
    // The 28 arrays in record order.
#define ARCWELL_PATH_ARRAY(name, join) &PathRecord::name,
    static constexpr std::array<Array, 28> arrays = {ARCWELL_PATH_FIELDS(ARCWELL_PATH_ARRAY)};
#undef ARCWELL_PATH_ARRAY

    // Whether a path kept for its summary holds the array for every sample.
    static constexpr bool keptForSummary(Array array)
    {
        return array == &PathRecord::t || array == &PathRecord::x || array == &PathRecord::y ||
               array == &PathRecord::z;
    }
    // Whether the path holds the array.
    bool holds(Array array) const { return !summaryOnly || keptForSummary(array); }
};

// The whole sample at `index` (from 1); of a path kept for its summary, one
// of its kept samples. An index outside the path (or not kept) is a fault of
// the caller: std::out_of_range.
inline PathSample sampleAt(const PathRecord& path, std::int64_t index)
{
    if (path.summaryOnly) {
        for (auto k = path.kept.rbegin(); k != path.kept.rend(); ++k) {
            if (k->index == index) {
                return k->sample;
            }
        }
        throw std::out_of_range("path: sample not kept");
    }
    if (index < 1 || index > static_cast<std::int64_t>(path.elev.size())) {
        throw std::out_of_range("summary: path index outside the path");
    }
    const auto i = static_cast<std::size_t>(index - 1);
    PathSample at;
#define ARCWELL_PATH_SAMPLE_READ(name) at.name = path.name.at(i);
    ARCWELL_PATH_SAMPLE_FIELDS(ARCWELL_PATH_SAMPLE_READ)
#undef ARCWELL_PATH_SAMPLE_READ
    return at;
}

}  // namespace arcwell::driver
