// The dynamic arrays of each C record, listed once in field order: the record
// functions and the entry point that fills the host's path walk these lists,
// so no field can be forgotten by one of them.
#pragma once

#include <array>
#include <cstddef>

#include "Arcwell.h"
#include "runtime/pathFields.h"

namespace arcwell::runtime {

template <class Record, std::size_t count>
using ArrayFields = std::array<emxArray_real_T* Record::*, count>;

// In the order of ARCWELL_PATH_FIELDS and ARCWELL_FLIGHT_FIELDS, so that the
// k-th host array is the k-th array of the core's records.
#define ARCWELL_HOST_PATH_ARRAY(name, join) &struct1_T::name,
inline constexpr ArrayFields<struct1_T, 28> pathArrays = {
    ARCWELL_PATH_FIELDS(ARCWELL_HOST_PATH_ARRAY)};
#undef ARCWELL_HOST_PATH_ARRAY

#define ARCWELL_HOST_FLIGHT_ARRAY(name, join) &struct_T::name,
inline constexpr ArrayFields<struct_T, 27> flightArrays = {
    ARCWELL_FLIGHT_FIELDS(ARCWELL_HOST_FLIGHT_ARRAY)};
#undef ARCWELL_HOST_FLIGHT_ARRAY

inline constexpr ArrayFields<struct_T1, 5> tableArrays = {
    &struct_T1::srpStar, &struct_T1::re, &struct_T1::cl, &struct_T1::cd, &struct_T1::cm};

inline constexpr ArrayFields<captured_var, 5> capturedTableArrays = {
    &captured_var::srpStar, &captured_var::re, &captured_var::cl, &captured_var::cd,
    &captured_var::cm};

inline constexpr ArrayFields<struct_T2, 14> bounceArrays = {
    &struct_T2::t,   &struct_T2::x,   &struct_T2::y,   &struct_T2::xd,  &struct_T2::yd,
    &struct_T2::xdd, &struct_T2::ydd, &struct_T2::tz,  &struct_T2::tzd, &struct_T2::tzdd,
    &struct_T2::spd, &struct_T2::ang, &struct_T2::fx,  &struct_T2::fy};

}  // namespace arcwell::runtime
