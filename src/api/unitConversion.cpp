#include "api/unitConversion.h"

namespace arcwell {

using api::feetPerMetre;
using api::hectopascalsPerInchOfMercury;
using api::metresPerSecondPerMph;

double toImperial(Quantity quantity, Units units, double value)
{
    if (units == Units::imperial) {
        return value;
    }
    switch (quantity) {
    case Quantity::speed:
        return value / metresPerSecondPerMph;
    case Quantity::distance:
        return value * yardsPerMetre;
    case Quantity::altitude:
        return value * feetPerMetre;
    case Quantity::temperature:
        return value * 9.0 / 5.0 + 32.0;
    case Quantity::pressure:
        return value / hectopascalsPerInchOfMercury;
    default:
        return value;
    }
}

double fromImperial(Quantity quantity, Units units, double value)
{
    if (units == Units::imperial) {
        return value;
    }
    switch (quantity) {
    case Quantity::speed:
        return value * metresPerSecondPerMph;
    case Quantity::distance:
        return value / yardsPerMetre;
    case Quantity::altitude:
        return value / feetPerMetre;
    case Quantity::temperature:
        return (value - 32.0) * 5.0 / 9.0;
    case Quantity::pressure:
        return value * hectopascalsPerInchOfMercury;
    default:
        return value;
    }
}

}  // namespace arcwell
