#include <array>
#include <string_view>

#include "arcwell/model.hpp"

namespace arcwell {
namespace {

using Q = Quantity;
constexpr std::optional<double> none;

// The air holds water vapour at up to its saturation pressure, 5.9 inHg at
// the warmest air taken (140 deg F); a station pressure must exceed that for
// the dry air to have a pressure at all (below about a third of it the
// density formula turns negative). 10 inHg, the standard atmosphere near
// 27,000 ft and far below any course, keeps every humidity and temperature
// within the limits simulating.
constexpr double lowestStationPressure = 10.0;  // inHg

// Limits are imperial. The conditions' bounds keep the air and the wind
// within what the standard atmosphere and the wind profile describe on a
// golf course; the launch bounds are those of the tested data.
const std::array<InputDescriptor, 18> descriptors{{
    {"ballSpeed", "ball-speed", "ball_speed", Q::speed,
     "ball speed at launch", none, 0.0, 200.0, true, true},
    {"launch", "launch", "launch", Q::angle,
     "vertical launch angle above the horizontal", none, -90.0, 90.0},
    {"direction", "direction", "direction", Q::angle,
     "horizontal launch direction from the target line, right positive", 0.0, -90.0, 90.0},
    {"backSpin", "back-spin", "back_spin", Q::spin,
     "back spin (with side spin; or give total spin and spin axis)", none, -11000.0, 11000.0},
    {"sideSpin", "side-spin", "side_spin", Q::spin,
     "side spin, positive curves right (with back spin)", 0.0, -100000.0, 100000.0},
    {"totalSpin", "total-spin", "total_spin", Q::spin,
     "total spin (with spin axis; or give back spin and side spin)", none, 0.0, 100000.0},
    {"spinAxis", "spin-axis", "spin_axis", Q::angle,
     "spin axis tilt, positive tilted right (curves right), with total spin", none, -90.0, 90.0},
    {"temperature", "temperature", "temperature", Q::temperature,
     "air temperature", 59.0, -40.0, 140.0},
    {"pressure", "pressure", "pressure", Q::pressure,
     "station pressure, the barometer's local reading; default: the standard atmosphere at "
     "the altitude",
     none, lowestStationPressure, 100.0},
    {"seaLevelPressure", "sea-level-pressure", "sea_level_pressure", Q::pressure,
     "sea-level pressure (altimeter setting, as weather reports give), reduced to the "
     "altitude; instead of the station pressure",
     none, lowestStationPressure, 100.0},
    {"humidity", "humidity", "humidity", Q::percent, "relative humidity", 50.0, 0.0, 100.0},
    {"altitude", "altitude", "altitude", Q::altitude, "altitude above sea level", 0.0, -2000.0,
     15000.0},
    {"latitude", "latitude", "latitude", Q::angle, "latitude", 40.0, -90.0, 90.0},
    {"windSpeed", "wind-speed", "wind_speed", Q::speed,
     "wind speed at 33 ft (10 m) above the ground", 0.0, 0.0, 200.0},
    {"windFrom", "wind-from", "wind_from", Q::angle,
     "direction the wind comes from: 0 into the face, 90 from the right, 180 from behind", 0.0,
     -360.0, 360.0},
    {"surface", "surface", "surface", Q::text,
     "the surface the ball lands on, by name or id (arcwell surfaces lists them); default "
     "firm-fairway",
     none, none, none},
    {"precision", "precision", "precision", Q::text,
     "integration of the impacts: exact (the C interface's arithmetic), fast or reference",
     none, none, none},
    {"units", "units", "units", Q::text, "units of every input and output: imperial or metric",
     none, none, none},
}};

}  // namespace

std::span<const InputDescriptor> inputDescriptors() { return descriptors; }

const InputDescriptor* findInput(std::string_view nameFlagOrKeyword)
{
    for (const InputDescriptor& d : descriptors) {
        if (nameFlagOrKeyword == d.name || nameFlagOrKeyword == d.flag ||
            nameFlagOrKeyword == d.keyword) {
            return &d;
        }
    }
    return nullptr;
}

const char* unitName(Quantity quantity, Units units)
{
    const bool metric = units == Units::metric;
    switch (quantity) {
    case Quantity::speed:
        return metric ? "m/s" : "mph";
    case Quantity::angle:
        return "deg";
    case Quantity::spin:
        return "rpm";
    case Quantity::temperature:
        return metric ? "deg C" : "deg F";
    case Quantity::pressure:
        return metric ? "hPa" : "inHg";
    case Quantity::percent:
        return "%";
    case Quantity::altitude:
        return metric ? "m" : "ft";
    case Quantity::distance:
        return metric ? "m" : "yd";
    case Quantity::time:
        return "s";
    case Quantity::density:
        return "kg/m^3";
    case Quantity::count:
        return "count";
    case Quantity::text:
        break;
    }
    return "";
}

const char* pressureSourceName(PressureSource source)
{
    switch (source) {
    case PressureSource::station:
        return "station";
    case PressureSource::seaLevel:
        return "sea-level";
    case PressureSource::standardAtmosphere:
        break;
    }
    return "standard-atmosphere";
}

}  // namespace arcwell
