// The Euclidean length of a 3-vector by a scaled sum of squares, so that no
// intermediate overflows or underflows whatever the magnitudes. Each square is
// formed as (sum * t) * t with t the ratio to the running scale; results are
// compared bit for bit, so the grouping stays.
#pragma once

#include <cmath>

#include "runtime/vector3.h"

namespace arcwell::runtime {

inline double scaledNorm(const Vec3& a)
{
    double scale = 3.3121686421112381e-170;
    double sum = 0.0;
    for (const double component : a) {
        const double magnitude = std::fabs(component);
        if (magnitude > scale) {
            const double t = scale / magnitude;
            sum = 1.0 + sum * t * t;
            scale = magnitude;
        } else {
            const double t = magnitude / scale;
            sum = sum + t * t;
        }
    }
    return scale * std::sqrt(sum);
}

}  // namespace arcwell::runtime
