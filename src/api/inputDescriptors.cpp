#include <array>
#include <cstddef>
#include <iterator>
#include <string>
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
     "ball speed at launch", none, 0.0, 200.0, true, true,
     &ShotInput::ballSpeed, nullptr, nullptr},
    {"launch", "launch", "launch", Q::angle,
     "vertical launch angle above the horizontal", none, -90.0, 90.0, false, false,
     &ShotInput::launch, nullptr, nullptr},
    {"direction", "direction", "direction", Q::angle,
     "horizontal launch direction from the target line, right positive", 0.0, -90.0, 90.0,
     false, false, &ShotInput::direction, nullptr, nullptr},
    {"backSpin", "back-spin", "back_spin", Q::spin,
     "back spin (with side spin; or give total spin and spin axis)", none, -11000.0, 11000.0,
     false, false, nullptr, &ShotInput::backSpin, nullptr},
    {"sideSpin", "side-spin", "side_spin", Q::spin,
     "side spin, positive curves right (with back spin)", 0.0, -100000.0, 100000.0, false, false,
     nullptr, &ShotInput::sideSpin, nullptr},
    {"totalSpin", "total-spin", "total_spin", Q::spin,
     "total spin (with spin axis; or give back spin and side spin)", none, 0.0, 100000.0,
     false, false, nullptr, &ShotInput::totalSpin, nullptr},
    {"spinAxis", "spin-axis", "spin_axis", Q::angle,
     "spin axis tilt, positive tilted right (curves right), with total spin", none, -90.0, 90.0,
     false, false, nullptr, &ShotInput::spinAxis, nullptr},
    {"temperature", "temperature", "temperature", Q::temperature,
     "air temperature", 59.0, -40.0, 140.0, false, false,
     nullptr, &ShotInput::temperature, nullptr,
     &Conditions::temperature},
    {"pressure", "pressure", "pressure", Q::pressure,
     "station pressure, the barometer's local reading; default: the standard atmosphere at "
     "the altitude",
     none, lowestStationPressure, 100.0, false, false,
     nullptr, &ShotInput::pressure, nullptr,
     &Conditions::pressure},
    {"seaLevelPressure", "sea-level-pressure", "sea_level_pressure", Q::pressure,
     "sea-level pressure (altimeter setting, as weather reports give), reduced to the "
     "altitude; instead of the station pressure",
     none, lowestStationPressure, 100.0, false, false,
     nullptr, &ShotInput::seaLevelPressure, nullptr},
    {"humidity", "humidity", "humidity", Q::percent, "relative humidity", 50.0, 0.0, 100.0,
     false, false, nullptr, &ShotInput::humidity, nullptr,
     &Conditions::humidity},
    {"altitude", "altitude", "altitude", Q::altitude, "altitude above sea level", 0.0, -2000.0,
     15000.0, false, false,
     nullptr, &ShotInput::altitude, nullptr,
     &Conditions::altitude},
    {"latitude", "latitude", "latitude", Q::angle, "latitude", 40.0, -90.0, 90.0, false, false,
     nullptr, &ShotInput::latitude, nullptr,
     &Conditions::latitude},
    {"windSpeed", "wind-speed", "wind_speed", Q::speed,
     "wind speed at 33 ft (10 m) above the ground", 0.0, 0.0, 200.0, false, false,
     nullptr, &ShotInput::windSpeed, nullptr,
     &Conditions::windSpeed},
    {"windFrom", "wind-from", "wind_from", Q::angle,
     "direction the wind comes from: 0 into the face, 90 from the right, 180 from behind", 0.0,
     -360.0, 360.0, false, false,
     nullptr, &ShotInput::windFrom, nullptr,
     &Conditions::windFrom},
    {"surface", "surface", "surface", Q::text,
     "the surface the ball lands on, by name or id (arcwell surfaces lists them); default "
     "firm-fairway",
     none, none, none, false, false,
     nullptr, nullptr, "NAME|ID"},
    {"precision", "precision", "precision", Q::text,
     "integration of the flights and impacts: fast, exact (the C interface's arithmetic to the "
     "bit) or reference",
     none, none, none, false, false,
     nullptr, nullptr, "exact|fast|reference"},
    {"units", "units", "units", Q::text, "units of every input and output: imperial or metric",
     none, none, none, false, false,
     nullptr, nullptr, "imperial|metric"},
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

std::optional<double> givenValue(const ShotInput& input, const InputDescriptor& d)
{
    if (d.value != nullptr) {
        return input.*d.value;
    }
    if (d.optionalValue != nullptr) {
        return input.*d.optionalValue;
    }
    return std::nullopt;
}

void setValue(ShotInput& input, const InputDescriptor& d, double value)
{
    if (d.value != nullptr) {
        input.*d.value = value;
    } else if (d.optionalValue != nullptr) {
        input.*d.optionalValue = value;
    } else {
        throw InvalidInput(std::string(d.keyword) + " is not a number input");
    }
}

namespace {

// The words in the order of their enums.
constexpr const char* unitsWords[] = {"imperial", "metric"};
constexpr const char* precisionWords[] = {"exact", "fast", "reference"};
constexpr const char* phaseWords[] = {"flight", "hop", "roll"};

template <class Enum, std::size_t N>
Enum named(const char* const (&words)[N], std::string_view word, const char* choices)
{
    for (std::size_t k = 0; k < N; ++k) {
        if (word == words[k]) {
            return static_cast<Enum>(k);
        }
    }
    // quoted short: the word may be anything a file held
    constexpr std::size_t shown = 40;
    const std::string quoted = word.size() <= shown ? std::string(word)
                                                    : std::string(word.substr(0, shown)) + "...";
    throw InvalidInput("'" + quoted + "' is not " + choices);
}

}  // namespace

const char* unitsName(Units units) { return unitsWords[static_cast<std::size_t>(units)]; }

const char* precisionName(Precision precision)
{
    return precisionWords[static_cast<std::size_t>(precision)];
}

const char* phaseName(Phase phase) { return phaseWords[static_cast<std::size_t>(phase)]; }

Units unitsNamed(std::string_view word)
{
    return named<Units>(unitsWords, word, "imperial or metric");
}

Precision precisionNamed(std::string_view word)
{
    return named<Precision>(precisionWords, word, "exact, fast or reference");
}

namespace {

// Per Quantity, in its order: the imperial unit, then the metric one.
constexpr const char* unitWords[][2] = {
    {"mph", "m/s"}, {"deg", "deg"},     {"rpm", "rpm"},          {"deg F", "deg C"},
    {"inHg", "hPa"}, {"%", "%"},        {"ft", "m"},             {"", ""},
    {"yd", "m"},     {"s", "s"},        {"count", "count"},      {"kg/m^3", "kg/m^3"},
};
static_assert(std::size(unitWords) == static_cast<std::size_t>(Quantity::density) + 1);

constexpr const char* pressureSourceWords[] = {"station", "sea-level", "standard-atmosphere"};

}  // namespace

const char* unitName(Quantity quantity, Units units)
{
    return unitWords[static_cast<std::size_t>(quantity)][units == Units::metric ? 1 : 0];
}

const char* pressureSourceName(PressureSource source)
{
    return pressureSourceWords[static_cast<std::size_t>(source)];
}

}  // namespace arcwell
