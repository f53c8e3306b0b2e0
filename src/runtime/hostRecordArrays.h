// The dynamic arrays of each C record, listed once in field order: the record
// functions and the entry point that fills the host's path walk these lists,
// so no field can be forgotten by one of them.
#pragma once

#include <array>
#include <cstddef>

#include "Arcwell.h"

namespace arcwell::runtime {

template <class Record, std::size_t count>
using ArrayFields = std::array<emxArray_real_T* Record::*, count>;

inline constexpr ArrayFields<struct1_T, 28> pathArrays = {
    &struct1_T::t,    &struct1_T::x,      &struct1_T::y,    &struct1_T::z,    &struct1_T::xd,
    &struct1_T::yd,   &struct1_T::zd,     &struct1_T::xdd,  &struct1_T::ydd,  &struct1_T::zdd,
    &struct1_T::tx,   &struct1_T::ty,     &struct1_T::tz,   &struct1_T::txd,  &struct1_T::tyd,
    &struct1_T::tzd,  &struct1_T::txdd,   &struct1_T::tydd, &struct1_T::tzdd, &struct1_T::spd,
    &struct1_T::spdRel, &struct1_T::spn,  &struct1_T::cl,   &struct1_T::cd,   &struct1_T::cm,
    &struct1_T::srp,  &struct1_T::re,     &struct1_T::elev};

inline constexpr ArrayFields<struct_T, 27> flightArrays = {
    &struct_T::t,    &struct_T::x,      &struct_T::y,    &struct_T::z,    &struct_T::xd,
    &struct_T::yd,   &struct_T::zd,     &struct_T::xdd,  &struct_T::ydd,  &struct_T::zdd,
    &struct_T::tx,   &struct_T::ty,     &struct_T::tz,   &struct_T::txd,  &struct_T::tyd,
    &struct_T::tzd,  &struct_T::txdd,   &struct_T::tydd, &struct_T::tzdd, &struct_T::spd,
    &struct_T::spdRel, &struct_T::spn,  &struct_T::cl,   &struct_T::cd,   &struct_T::cm,
    &struct_T::srp,  &struct_T::re};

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
