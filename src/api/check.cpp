#include <cmath>
#include <string>

#include "api/messageText.h"
#include "api/unitConversion.h"
#include "arcwell/model.hpp"
#include "runtime/constants.h"

namespace arcwell {
namespace {

// The spin ratio is the surface speed of the spin (at the core's ball radius)
// over the ball's speed. Launch monitors' data of every club stays well below
// 1.5 (a wedge is about 0.5).
constexpr double largestSpinRatio = 1.5;
constexpr double largestStationPressure = 100.0;  // inHg

std::string withUnit(const std::string& number, Quantity quantity, Units units)
{
    const char* unit = unitName(quantity, units);
    if (*unit == '\0') {
        return number;
    }
    return number + (std::string_view(unit) == "%" ? "" : " ") + unit;
}

// A limit in the input's units: exact when no conversion is involved.
std::string limitText(const InputDescriptor& d, Units units, double imperialLimit)
{
    const double limit = api::fromImperial(d.quantity, units, imperialLimit);
    const std::string number =
        limit == imperialLimit ? api::exactNumber(limit) : api::roundNumber(limit);
    return withUnit(number, d.quantity, units);
}

void checkLimits(const InputDescriptor& d, const ShotInput& in)
{
    const std::optional<double> value = givenValue(in, d);
    if (!value) {
        return;
    }
    const std::string given =
        api::inputLabel(d) + " " + withUnit(api::exactNumber(*value), d.quantity, in.units);
    if (!std::isfinite(*value)) {
        throw OutOfRange(given + " is not a finite number");
    }
    const double imperial = api::toImperial(d.quantity, in.units, *value);
    if (d.minimum) {
        if (d.minimumExclusive && !(imperial > *d.minimum)) {
            throw OutOfRange(given + " is not above " + limitText(d, in.units, *d.minimum));
        }
        if (imperial < *d.minimum) {
            throw OutOfRange(given + " is below the minimum of " +
                             limitText(d, in.units, *d.minimum));
        }
    }
    if (d.maximum && d.maximumExclusive && !(imperial < *d.maximum)) {
        throw OutOfRange(given + " is not below " + limitText(d, in.units, *d.maximum));
    }
    if (d.maximum && imperial > *d.maximum) {
        throw OutOfRange(given + " is above the maximum of " +
                         limitText(d, in.units, *d.maximum));
    }
}

void checkSpinForm(const ShotInput& in)
{
    const bool backForm = in.backSpin || in.sideSpin;
    const bool totalForm = in.totalSpin || in.spinAxis;
    if (backForm && totalForm) {
        throw InvalidInput(
            "give back spin (and side spin) or total spin and spin axis, not both");
    }
    if (!backForm && !totalForm) {
        throw InvalidInput("no spin given: give back spin (and side spin, default 0) or total "
                           "spin and spin axis");
    }
    if (backForm && !in.backSpin) {
        throw InvalidInput("side spin needs back spin");
    }
    if (totalForm && !in.totalSpin) {
        throw InvalidInput("spin axis needs total spin");
    }
    if (totalForm && !in.spinAxis) {
        throw InvalidInput("total spin needs spin axis");
    }
}

// What the limits of single inputs cannot catch: the back spin a total spin
// makes, a spin no club gives at that ball speed, and a station pressure
// reduced from a sea-level one.
void checkCombinations(const ShotInput& in)
{
    const Units u = in.units;
    const double speed = api::toImperial(Quantity::speed, u, in.ballSpeed);
    // The C core's own test of the speed, through m/s and back: no speed
    // within an ulp of the limit passes here and fails there.
    if (speed * api::metresPerSecondPerMph / api::metresPerSecondPerMph > 200.0) {
        throw OutOfRange("ball speed " + withUnit(api::exactNumber(in.ballSpeed), Quantity::speed, u) +
                         " is not below " + withUnit(api::roundNumber(api::fromImperial(
                                                         Quantity::speed, u, 200.0)),
                                                     Quantity::speed, u));
    }
    double spin = 0.0;
    if (in.totalSpin) {
        const Launch launch = Launch::fromSpinAxis(speed, in.launch, in.direction, *in.totalSpin,
                                                   *in.spinAxis);
        if (std::fabs(launch.backSpin) > 11000.0) {
            throw OutOfRange("total spin " + api::exactNumber(*in.totalSpin) + " rpm at spin axis " +
                             api::exactNumber(*in.spinAxis) + " deg is " +
                             api::roundNumber(launch.backSpin) +
                             " rpm of back spin, above the maximum of 11000 rpm");
        }
        spin = std::fabs(*in.totalSpin);
    } else {
        spin = std::hypot(*in.backSpin, in.sideSpin.value_or(0.0));
    }
    const double ratio =
        spin * rpmToRadps * ballRadius / (speed * api::metresPerSecondPerMph);
    if (ratio > largestSpinRatio) {
        throw OutOfRange("spin " + api::roundNumber(spin) + " rpm at ball speed " +
                         withUnit(api::exactNumber(in.ballSpeed), Quantity::speed, u) +
                         " is a spin ratio of " + api::roundNumber(ratio) +
                         ", above the " + api::exactNumber(largestSpinRatio) +
                         " that any club launches");
    }
    if (in.seaLevelPressure) {
        const double station =
            stationPressure(api::toImperial(Quantity::pressure, u, *in.seaLevelPressure),
                            api::toImperial(Quantity::altitude, u, in.altitude.value_or(0.0)));
        const double lowest = *findInput("pressure")->minimum;
        const auto refuse = [&](const char* beyond, double limit) {
            throw OutOfRange(
                "sea-level pressure " +
                withUnit(api::exactNumber(*in.seaLevelPressure), Quantity::pressure, u) +
                " is a station pressure of " +
                withUnit(api::roundNumber(api::fromImperial(Quantity::pressure, u, station)),
                         Quantity::pressure, u) +
                " at the altitude, " + beyond + " of " +
                withUnit(api::roundNumber(api::fromImperial(Quantity::pressure, u, limit)),
                         Quantity::pressure, u));
        };
        if (station < lowest) {
            refuse("below the minimum", lowest);
        }
        if (station > largestStationPressure) {
            refuse("above the maximum", largestStationPressure);
        }
    }
}

}  // namespace

void check(const ShotInput& in, const Tables& tables)
{
    checkSpinForm(in);
    if (in.pressure && in.seaLevelPressure) {
        throw InvalidInput("give the station pressure or the sea-level pressure, not both");
    }
    if (tables.findSurface(in.surface) == nullptr) {
        std::string listed;
        for (const Surface& s : tables.surfaceList()) {
            listed += (listed.empty() ? "" : ", ") + s.name + " (" + std::to_string(s.id) + ")";
        }
        throw InvalidInput("surface \"" + in.surface +
                           "\": the ground table has no such surface; it lists " + listed);
    }
    for (const InputDescriptor& d : inputDescriptors()) {
        if (d.quantity != Quantity::text) {
            checkLimits(d, in);
        }
    }
    checkCombinations(in);
}

}  // namespace arcwell
