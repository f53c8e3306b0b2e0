/*
 * Turns one shot, held as an array of doubles indexed by Input, into the C++ API's Launch and
 * Conditions. A caller starts from defaults(), overwrites the given values and flags them in a
 * Given, passes checkSpinForm, then builds with launchOf and conditionsOf. The check has to come
 * first: launchOf picks the spin form by the totalSpin flag alone, so a lone spinAxis would be
 * ignored without a word.
 */
#include "inputs.h"

#include <cmath>
#include <limits>
#include <sstream>
#include <stdexcept>

namespace arcwell::python {

Values defaults()
{
    const Launch l;
    const Conditions c;
    Values v{};
    v[ballSpeed] = l.ballSpeed;
    v[launch] = l.launchAngle;
    v[direction] = l.direction;
    v[backSpin] = l.backSpin;
    v[sideSpin] = l.sideSpin;
    // Launch has no field for these two, so the zeros just fill the slots; launchOf reads them
    // when totalSpin is given.
    v[totalSpin] = 0.0;
    v[spinAxis] = 0.0;
    v[temperature] = c.temperature;
    v[pressure] = c.pressure;
    v[humidity] = c.humidity;
    v[altitude] = c.altitude;
    v[latitude] = c.latitude;
    v[windSpeed] = c.windSpeed;
    v[windFrom] = c.windFrom;
    v[surface] = c.surface;
    return v;
}

void checkSpinForm(const Given& given)
{
    const bool axisForm = given[totalSpin] || given[spinAxis];
    if (axisForm && (given[backSpin] || given[sideSpin])) {
        throw std::invalid_argument(
            "give the spin either as back_spin and side_spin or as total_spin and spin_axis");
    }
    if (axisForm && !(given[totalSpin] && given[spinAxis])) {
        throw std::invalid_argument("total_spin and spin_axis go together");
    }
}

Launch launchOf(const Given& given, const Values& v)
{
    if (given[totalSpin]) {
        return Launch::fromSpinAxis(v[ballSpeed], v[launch], v[direction], v[totalSpin],
                                    v[spinAxis]);
    }
    return {v[ballSpeed], v[launch], v[direction], v[backSpin], v[sideSpin]};
}

Conditions conditionsOf(const Values& v)
{
    // A table column of ids arrives as doubles; only whole numbers name a row.
    const double id = v[surface];
    // Negated as a whole so that NaN, for which the comparison is false, is refused too. 5.5
    // truncates to 5 and fails; infinity equals its own truncation but fails the range test. The
    // test must precede the cast below, which is undefined for a double outside int's range.
    if (!(std::trunc(id) == id && std::abs(id) <= std::numeric_limits<int>::max())) {
        std::ostringstream text;
        text << "surface id " << id << " is not an integer";
        throw Error(text.str());
    }
    Conditions c;
    c.temperature = v[temperature];
    c.pressure = v[pressure];
    c.humidity = v[humidity];
    c.altitude = v[altitude];
    c.latitude = v[latitude];
    c.windSpeed = v[windSpeed];
    c.windFrom = v[windFrom];
    c.surface = static_cast<int>(id);
    return c;
}

}  // namespace arcwell::python
