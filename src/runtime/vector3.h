// Three-vectors and 3x3 rotations shared by the phases. A rotation is stored
// column-major; its rows are the unit axes of a phase frame in global
// coordinates, so apply(M, u) takes a global vector into the frame and
// apply(transpose(M), u) back. Every operation fixes its order of evaluation:
// results are compared near bit level.
#pragma once

#include <array>
#include <cmath>

namespace arcwell {

using Vec3 = std::array<double, 3>;
using Mat3 = std::array<double, 9>;

// Element (row, column), counted from 0.
constexpr double at(const Mat3& m, int row, int column) { return m[3 * column + row]; }

inline Mat3 fromRows(const Vec3& r1, const Vec3& r2, const Vec3& r3)
{
    return {r1[0], r2[0], r3[0], r1[1], r2[1], r3[1], r1[2], r2[2], r3[2]};
}

inline Mat3 transpose(const Mat3& m)
{
    return {m[0], m[3], m[6], m[1], m[4], m[7], m[2], m[5], m[8]};
}

// Row r of the result: m(r,1)*u1 + m(r,2)*u2 + m(r,3)*u3, summed left to right.
inline Vec3 apply(const Mat3& m, const Vec3& u)
{
    return {at(m, 0, 0) * u[0] + at(m, 0, 1) * u[1] + at(m, 0, 2) * u[2],
            at(m, 1, 0) * u[0] + at(m, 1, 1) * u[1] + at(m, 1, 2) * u[2],
            at(m, 2, 0) * u[0] + at(m, 2, 1) * u[1] + at(m, 2, 2) * u[2]};
}

inline Vec3 cross(const Vec3& a, const Vec3& b)
{
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

inline double dot(const Vec3& a, const Vec3& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

// The plain Euclidean norm, sqrt((x*x + y*y) + z*z).
inline double norm(const Vec3& a) { return std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]); }

}  // namespace arcwell
