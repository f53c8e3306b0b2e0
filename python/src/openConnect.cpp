#include "openConnect.h"

#include <cmath>
#include <optional>
#include <string>

#include "arcwell/openconnect.hpp"

namespace py = pybind11;

namespace arcwell::python {
namespace {

std::optional<double> number(const py::dict& ball, const char* key)
{
    if (!ball.contains(key) || ball[key].is_none()) {
        return std::nullopt;
    }
    const py::object value = ball[key];
    if (py::isinstance<py::bool_>(value) ||
        (!py::isinstance<py::float_>(value) && !py::isinstance<py::int_>(value))) {
        throw InvalidInput(std::string("BallData.") + key + " must be a number, not " +
                           py::repr(value).cast<std::string>());
    }
    const double number = value.cast<double>();
    if (!std::isfinite(number)) {
        throw InvalidInput(std::string("BallData.") + key + " must be a finite number");
    }
    return number;
}

}  // namespace

py::dict openConnectKeywords(const py::dict& ball, const std::string& units)
{
    openconnect::BallData data;
    data.speed = number(ball, "Speed");
    data.spinAxis = number(ball, "SpinAxis");
    data.totalSpin = number(ball, "TotalSpin");
    data.backSpin = number(ball, "BackSpin");
    data.sideSpin = number(ball, "SideSpin");
    data.hla = number(ball, "HLA");
    data.vla = number(ball, "VLA");
    data.carryDistance = number(ball, "CarryDistance");
    const ShotInput input = openconnect::shotInput(data, openconnect::unitsNamed(units));

    py::dict keywords;
    keywords["ball_speed"] = input.ballSpeed;
    keywords["launch"] = input.launch;
    keywords["direction"] = input.direction;
    const std::pair<const char*, const std::optional<double>*> spins[] = {
        {"back_spin", &input.backSpin},
        {"side_spin", &input.sideSpin},
        {"total_spin", &input.totalSpin},
        {"spin_axis", &input.spinAxis},
    };
    for (const auto& [name, value] : spins) {
        if (value->has_value()) {
            keywords[name] = **value;
        }
    }
    keywords["units"] = unitsName(input.units);
    return keywords;
}

}  // namespace arcwell::python
