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
    const auto set = [&](double& slot, Quantity q, const std::optional<double>& value) {
        if (value) {
            slot = imperial(q, *value);
        }
    };
    set(c.temperature, Quantity::temperature, in.temperature);
    set(c.humidity, Quantity::percent, in.humidity);
    set(c.altitude, Quantity::altitude, in.altitude);
    set(c.latitude, Quantity::angle, in.latitude);
    set(c.windSpeed, Quantity::speed, in.windSpeed);
    set(c.windFrom, Quantity::angle, in.windFrom);
    if (in.pressure) {
        r.pressureSource = PressureSource::station;
        c.pressure = imperial(Quantity::pressure, *in.pressure);
    } else if (in.seaLevelPressure) {
        r.pressureSource = PressureSource::seaLevel;
        c.pressure = stationPressure(imperial(Quantity::pressure, *in.seaLevelPressure), c.altitude);
    } else {
        r.pressureSource = PressureSource::standardAtmosphere;
        c.pressure = stationPressure(29.92, c.altitude);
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
