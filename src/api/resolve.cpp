#include "api/unitConversion.h"
#include "arcwell/model.hpp"

namespace arcwell {

ResolvedInput resolve(const ShotInput& in, const Tables& tables)
{
    check(in, tables);
    const Units u = in.units;
    const auto imperial = [u](Quantity q, double value) { return api::toImperial(q, u, value); };
    ResolvedInput r;

    const double speed = imperial(Quantity::speed, in.ballSpeed);
    if (in.totalSpin) {
        r.launch = Launch::fromSpinAxis(speed, in.launch, in.direction, *in.totalSpin, *in.spinAxis);
    } else {
        r.launch = Launch{speed, in.launch, in.direction, *in.backSpin, in.sideSpin.value_or(0.0)};
    }

    // Unset conditions take the imperial defaults as they are, unconverted, so
    // that a metric shot in default conditions is the imperial one to the bit.
    Conditions& c = r.conditions;
    // The pressure is resolved after the altitude it may be reduced to.
    for (const InputDescriptor& d : inputDescriptors()) {
        const std::optional<double> value = givenValue(in, d);
        if (d.condition != nullptr && d.condition != &Conditions::pressure && value) {
            c.*d.condition = imperial(d.quantity, *value);
        }
    }
    if (in.pressure) {
        r.pressureSource = PressureSource::station;
        c.pressure = imperial(Quantity::pressure, *in.pressure);
    } else if (in.seaLevelPressure) {
        r.pressureSource = PressureSource::seaLevel;
        c.pressure = stationPressure(imperial(Quantity::pressure, *in.seaLevelPressure), c.altitude);
    } else {
        r.pressureSource = PressureSource::standardAtmosphere;
        c.pressure = stationPressure(standardSeaLevelPressure, c.altitude);
    }
    r.stationPressure = c.pressure;
    c.precision = in.precision;

    const Surface* surface = tables.findSurface(in.surface);
    r.surfaceId = surface->id;
    r.surfaceName = surface->name;
    c.surface = surface->id;
    return r;
}

}  // namespace arcwell
