// The inputs of one shot as the Python package names them, shared by the
// single-shot call and the batch so that both read a shot the same way.
#pragma once

#include <array>
#include <cstddef>

#include "arcwell/arcwell.hpp"

namespace arcwell::python {

enum Input : std::size_t {
    ballSpeed,
    launch,
    direction,
    backSpin,
    sideSpin,
    totalSpin,
    spinAxis,
    temperature,
    pressure,
    humidity,
    altitude,
    latitude,
    windSpeed,
    windFrom,
    surface,
    inputCount
};

// Keyword and column names, in the order of Input.
inline constexpr std::array<const char*, inputCount> inputNames{
    "ball_speed", "launch",   "direction", "back_spin", "side_spin",
    "total_spin", "spin_axis", "temperature", "pressure", "humidity",
    "altitude",   "latitude", "wind_speed", "wind_from", "surface"};

// Which inputs a call or a table gives; the others take the C++ API's defaults.
using Given = std::array<bool, inputCount>;
using Values = std::array<double, inputCount>;

// The C++ API's defaults (Launch{} and Conditions{}), in the order of Input.
Values defaults();

// Throws std::invalid_argument when both spin forms are mixed or the spin-axis
// form lacks one of its two values: a silent default there would be a shot
// without spin.
void checkSpinForm(const Given& given);

// The launch and conditions of one shot. Inputs not given must hold their
// defaults. Throws arcwell::Error for a surface id that is not an integer.
Launch launchOf(const Given& given, const Values& values);
Conditions conditionsOf(const Values& values);

}  // namespace arcwell::python
