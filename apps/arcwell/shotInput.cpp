#include "shotInput.h"

#include <cmath>
#include <limits>

#include "exitStatus.h"
#include "numberText.h"

namespace arcwell::app {

const std::array<FieldInfo, fieldCount> inputFields{{
    {Field::ballSpeed, "ball-speed", "mph", "ball speed", nullptr},
    {Field::launch, "launch", "deg", "launch angle above the horizontal", nullptr},
    {Field::direction, "direction", "deg", "launch direction, right positive", nullptr},
    {Field::backSpin, "back-spin", "rpm", "back spin", nullptr},
    {Field::sideSpin, "side-spin", "rpm", "side spin, right positive (curves right)", nullptr},
    {Field::spinAxis, "spin-axis", "deg", "spin axis tilt, right positive (with --total-spin)",
     nullptr},
    {Field::totalSpin, "total-spin", "rpm", "total spin (with --spin-axis)", nullptr},
    {Field::temperature, "temperature", "F", "air temperature", &Conditions::temperature},
    {Field::pressure, "pressure", "inHg",
     "station pressure (the local barometer reading, not the sea-level value)",
     &Conditions::pressure},
    {Field::humidity, "humidity", "%", "relative humidity", &Conditions::humidity},
    {Field::altitude, "altitude", "ft", "altitude above sea level", &Conditions::altitude},
    {Field::latitude, "latitude", "deg", "latitude", &Conditions::latitude},
    {Field::windSpeed, "wind-speed", "mph", "wind speed at 33 ft", &Conditions::windSpeed},
    {Field::windFrom, "wind-from", "deg",
     "where the wind comes from: 0 into the golfer's face, 90 from the right, 180 from behind",
     &Conditions::windFrom},
    {Field::surface, "surface", "ID", "ground surface id in the ground table", nullptr},
}};

const FieldInfo& infoOf(Field field)
{
    return inputFields[static_cast<std::size_t>(field)];
}

const FieldInfo* findField(std::string_view name)
{
    for (const FieldInfo& info : inputFields) {
        if (name == info.name) {
            return &info;
        }
    }
    return nullptr;
}

std::string defaultText(const FieldInfo& info)
{
    const Conditions defaults;
    if (info.field == Field::surface) {
        return std::to_string(defaults.surface);
    }
    if (info.condition != nullptr) {
        return exactText(defaults.*info.condition);
    }
    return {};
}

namespace {

std::string nameOf(Field field, std::string_view prefix)
{
    return std::string(prefix) + infoOf(field).name;
}

double required(const ShotInput& input, Field field, std::string_view prefix)
{
    if (!input[field]) {
        throw InputError("missing " + nameOf(field, prefix) + " (" + infoOf(field).unit + ")");
    }
    return *input[field];
}

}  // namespace

ResolvedShot resolveShot(const ShotInput& input, std::string_view prefix)
{
    ResolvedShot shot;
    const bool componentForm = input[Field::backSpin] || input[Field::sideSpin];
    const bool axisForm = input[Field::spinAxis] || input[Field::totalSpin];
    if (componentForm && axisForm) {
        const Field a = input[Field::backSpin] ? Field::backSpin : Field::sideSpin;
        const Field b = input[Field::totalSpin] ? Field::totalSpin : Field::spinAxis;
        throw InputError(
            nameOf(a, prefix) + " and " + nameOf(b, prefix) + " are two forms of the spin: give " +
            nameOf(Field::backSpin, prefix) + " [" + nameOf(Field::sideSpin, prefix) + "] or " +
            nameOf(Field::totalSpin, prefix) + " [" + nameOf(Field::spinAxis, prefix) + "]");
    }
    const double speed = required(input, Field::ballSpeed, prefix);
    const double angle = required(input, Field::launch, prefix);
    const double direction = input[Field::direction].value_or(0.0);
    if (axisForm) {
        shot.spinAxisForm = true;
        shot.launch =
            Launch::fromSpinAxis(speed, angle, direction, required(input, Field::totalSpin, prefix),
                                 input[Field::spinAxis].value_or(0.0));
    } else {
        if (!input[Field::backSpin]) {
            throw InputError("missing the spin: give " + nameOf(Field::backSpin, prefix) + " [" +
                             nameOf(Field::sideSpin, prefix) + "] or " +
                             nameOf(Field::totalSpin, prefix) + " [" +
                             nameOf(Field::spinAxis, prefix) + "]");
        }
        shot.launch = {speed, angle, direction, *input[Field::backSpin],
                       input[Field::sideSpin].value_or(0.0)};
    }

    for (const FieldInfo& info : inputFields) {
        if (info.condition != nullptr && input[info.field]) {
            shot.conditions.*info.condition = *input[info.field];
        }
    }
    if (const auto& surface = input[Field::surface]) {
        const double id = *surface;
        if (!(id == std::floor(id)) || id < std::numeric_limits<int>::min() ||
            id > std::numeric_limits<int>::max()) {
            throw InputError(nameOf(Field::surface, prefix) + " must be a whole number, not " +
                             exactText(id));
        }
        shot.conditions.surface = static_cast<int>(id);
    }
    return shot;
}

}  // namespace arcwell::app
