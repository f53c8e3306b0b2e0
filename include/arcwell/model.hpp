// Arcwell's public model of a shot: the one input schema, units, limits and
// named results that every front end (the C++ API, the `arcwell` program, the
// Python package, the Open Connect server, the range page and the embedding C
// interface) shares, so that a shot means the same everywhere.
//
//   const arcwell::Tables tables;                          // the installed data
//   arcwell::ShotInput input;                              // imperial, defaults
//   input.ballSpeed = 167.0;                               // mph
//   input.launch = 10.9;                                   // deg
//   input.backSpin = 2686.0;                               // rpm
//   input.altitude = 5280.0;                               // ft: air from the standard atmosphere
//   const arcwell::Result result = arcwell::simulate(input, tables);
//   std::cout << result.carry << " yd, " << result.surfaceName << '\n';
//
// Every input has one name, spelt camelCase in C++ (ballSpeed), kebab-case on
// the command line and in CSV headers (--ball-speed, ball-speed) and
// snake_case in Python and JSON Lines (ball_speed); inputDescriptors() lists
// them with their units, defaults and limits.
#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "arcwell/arcwell.hpp"

namespace arcwell {

// Units of every input and output of a ShotInput and a Result. Spin is rpm and
// angles are degrees in both; the rest:
//                       imperial    metric
//   ball and wind speed mph         m/s
//   distance, height    yd          m
//   altitude            ft          m
//   temperature         deg F       deg C
//   pressure            inHg        hPa
enum class Units { imperial, metric };

// Where the air's pressure came from.
enum class PressureSource {
    station,             // the local barometer reading, as given
    seaLevel,            // the altimeter setting given, reduced to the altitude
    standardAtmosphere,  // none given: the standard atmosphere at the altitude
};

// One shot as a user describes it. Exactly one spin form is given: back spin
// (with side spin, default 0) or total spin with spin axis; never both, never
// none. At most one of the two pressures is given.
struct ShotInput {
    Units units = Units::imperial;

    double ballSpeed = 0.0;                 // mph | m/s, above 0
    double launch = 0.0;                    // deg above the horizontal, -90..90
    double direction = 0.0;                 // deg, right positive, -90..90
    std::optional<double> backSpin;         // rpm
    std::optional<double> sideSpin;         // rpm, positive curves right
    std::optional<double> totalSpin;        // rpm
    std::optional<double> spinAxis;         // deg, positive tilted right (curves right)

    std::optional<double> temperature;      // deg F | deg C; default 59 F (15 C)
    std::optional<double> pressure;         // inHg | hPa, station pressure
    std::optional<double> seaLevelPressure; // inHg | hPa, altimeter setting
    std::optional<double> humidity;         // %, default 50
    std::optional<double> altitude;         // ft | m, default 0
    std::optional<double> latitude;         // deg, default 40
    std::optional<double> windSpeed;        // mph | m/s at 33 ft (10 m), default 0
    std::optional<double> windFrom;         // deg: 0 into the face, 90 from the right, 180 behind

    std::string surface = "firm-fairway";   // a surface name, or its id as text ("5")
    Precision precision = Precision::fast;
};

// What an input is, for front ends that walk the schema instead of naming
// each input: help texts, flags, columns, keywords and checks all come from
// here.
// distance and time are the outputs' (yd | m, s); no input is one.
// count and density are the outputs' too (hops; kg/m^3 in both units); a
// text result (an id) has no unit.
enum class Quantity {
    speed, angle, spin, temperature, pressure, percent, altitude, text, distance, time, count,
    density,
};

struct InputDescriptor {
    const char* name;         // camelCase: "ballSpeed"
    const char* flag;         // kebab-case: "ball-speed"
    const char* keyword;      // snake_case: "ball_speed"
    Quantity quantity;
    const char* help;         // plain words, no unit
    std::optional<double> defaultImperial;  // none for launch inputs and spin
    std::optional<double> minimum;          // imperial, inclusive unless noted in help
    std::optional<double> maximum;          // imperial, inclusive
    bool minimumExclusive = false;          // "above": the minimum itself is refused
    bool maximumExclusive = false;          // "below": the maximum itself is refused
    // The member of ShotInput a number input is: `value` for the inputs always
    // given (ball speed, launch, direction), `optionalValue` for the others;
    // neither for a text input, whose `words` say what it takes
    // ("exact|fast|reference").
    double ShotInput::*value = nullptr;
    std::optional<double> ShotInput::*optionalValue = nullptr;
    const char* words = nullptr;
    // The member of Conditions the imperial value fills once resolved
    // (temperature, station pressure, humidity, altitude, latitude, wind);
    // nullptr for the launch, the sea-level pressure and the text inputs.
    double Conditions::*condition = nullptr;
};

ARCWELL_CPP_API std::span<const InputDescriptor> inputDescriptors();
ARCWELL_CPP_API const InputDescriptor* findInput(std::string_view nameFlagOrKeyword);

// The value of the number input `descriptor` describes, in the input's units;
// none when it is not given or is a text input.
ARCWELL_CPP_API std::optional<double> givenValue(const ShotInput& input,
                                                 const InputDescriptor& descriptor);
// Sets the number input `descriptor` describes. Throws InvalidInput for a text
// input (surface, precision, units), which is set by its own member.
ARCWELL_CPP_API void setValue(ShotInput& input, const InputDescriptor& descriptor, double value);
// "mph", "m/s", "deg", "rpm", ...
ARCWELL_CPP_API const char* unitName(Quantity quantity, Units units);
// `value` of `quantity` in `units` as the imperial value the core takes, and
// back, by the core's own factors (its mph, yard, foot and inch of mercury).
ARCWELL_CPP_API double toImperial(Quantity quantity, Units units, double value);
ARCWELL_CPP_API double fromImperial(Quantity quantity, Units units, double value);

// A ShotInput that breaks a rule of the schema (a missing or doubled spin
// form, two pressures, an unknown surface, a malformed value). what() says
// what in plain words, naming the input.
class ARCWELL_CPP_API InvalidInput : public Error {
public:
    using Error::Error;
};

// Throws InvalidInput for a broken rule and OutOfRange for a value outside
// its limits (ball speed above 0 and below 200 mph, as the C core refuses 200
// itself; launch and direction -90..90 deg; back spin at most 11,000 rpm in
// magnitude; a launch spin ratio above 1.5; the bounds of the conditions);
// OutOfRange::what() then names the input, its value and the limit in words.
ARCWELL_CPP_API void check(const ShotInput& input, const Tables& tables);

// The C++ API's Launch and Conditions for a checked input, after units, the
// spin form, the pressure and the surface name are resolved.
struct ResolvedInput {
    Launch launch;
    Conditions conditions;
    PressureSource pressureSource = PressureSource::standardAtmosphere;
    double stationPressure = standardSeaLevelPressure;  // inHg, what the air was computed from
    int surfaceId = 5;
    std::string surfaceName;
};
ARCWELL_CPP_API ResolvedInput resolve(const ShotInput& input, const Tables& tables);

// "station", "sea-level", "standard-atmosphere".
ARCWELL_CPP_API const char* pressureSourceName(PressureSource source);

// The words of the text inputs, one spelling for every front end: "imperial",
// "metric"; "exact", "fast", "reference". The parsers throw InvalidInput
// saying what the word is not ("'furlongs' is not imperial or metric"); a
// front end puts its own name of the input before it.
ARCWELL_CPP_API const char* unitsName(Units units);
ARCWELL_CPP_API const char* precisionName(Precision precision);
ARCWELL_CPP_API Units unitsNamed(std::string_view word);
ARCWELL_CPP_API Precision precisionNamed(std::string_view word);

// Station pressure (inHg) at altitude (ft) of the air whose pressure reduced
// to sea level is seaLevel (inHg), by the standard atmosphere's lapse rate;
// exactly seaLevel at altitude 0.
ARCWELL_CPP_API double stationPressure(double seaLevel, double altitude);

// What part of the shot a path sample belongs to.
enum class Phase { flight, hop, roll };

// "flight", "hop", "roll": a sample's phase as every front end writes it; the
// number of a hop is its own value (ResultPath::hop), never part of the word.
ARCWELL_CPP_API const char* phaseName(Phase phase);

// The path in the result's units: x downrange, y offline (right positive, as
// every offline value), z height; speed over ground; spin.
struct ResultPath {
    std::vector<double> t;       // s since launch
    std::vector<double> x;       // yd | m downrange
    std::vector<double> y;       // yd | m offline, right positive
    std::vector<double> z;       // yd | m height
    std::vector<double> speed;   // mph | m/s over ground
    std::vector<double> spin;    // rpm
    std::vector<Phase> phase;
    std::vector<int> hop;        // 0 for the launch flight and the roll, n for hop n

    std::size_t size() const { return t.size(); }
};

// Where a path's flights end and its roll begins, from its phases: the last
// sample of each flight (the launch flight, then each hop) and the first
// sample of the roll, size() when there is none.
struct PathLandings {
    std::vector<std::size_t> landings;
    std::size_t rollStart = 0;
};
ARCWELL_CPP_API PathLandings landingsOf(const ResultPath& path);

// A completed shot, named as golfers name it, in `units`.
struct Result {
    Units units = Units::imperial;
    Precision precision = Precision::fast;  // the precision that made the result

    double carry = 0.0;           // yd | m downrange to the first landing
    double total = 0.0;           // yd | m downrange to rest
    double carryOffline = 0.0;    // yd | m at the first landing, right positive
    double totalOffline = 0.0;    // yd | m at rest, right positive
    // The apex of the flight to the first landing, not of the hops: a ball
    // launched flat may hop higher than it flew (raw.summary.apexHt is the
    // highest point of the whole path).
    double apexHeight = 0.0;      // yd | m
    double apexDistance = 0.0;    // yd | m downrange of the apex
    double landingAngle = 0.0;    // deg below the horizontal at the first landing
    double landingSpeed = 0.0;    // mph | m/s at the first landing
    double landingSpin = 0.0;     // rpm at the first landing
    double hangTime = 0.0;        // s, launch to first landing
    int hops = 0;
    double roll = 0.0;            // yd | m along the roll
    double run = 0.0;             // yd | m, total - carry

    // The launch and conditions the shot was simulated in, in `units`.
    double backSpin = 0.0;         // rpm, from the spin form given
    double sideSpin = 0.0;         // rpm
    double temperature = 0.0;      // deg F | deg C
    double humidity = 0.0;         // %
    double altitude = 0.0;         // ft | m
    double latitude = 0.0;         // deg
    double windSpeed = 0.0;        // mph | m/s
    double windFrom = 0.0;         // deg
    PressureSource pressureSource = PressureSource::standardAtmosphere;
    double stationPressure = 0.0;  // inHg | hPa
    double airDensity = 0.0;       // kg/m^3, the core's air of the shot
    int surfaceId = 5;
    std::string surfaceName;

    ResultPath path;
    Shot raw;  // the 37 summary values and the full path, in the core's own units
};

ARCWELL_CPP_API Result simulate(const ShotInput& input, const Tables& tables);
// Without the path (PathOutput::none): the same values, path and raw.path empty.
ARCWELL_CPP_API Result simulate(const ShotInput& input, const Tables& tables, PathOutput path);

// The result schema: the names, units and shape of what every front end
// writes. Every JSON document carries it as "schema_version"; it goes up
// when a name, a unit or a meaning changes, never when a field is added.
inline constexpr int resultSchemaVersion = 1;

// One named value of a Result. The one list of them, resultFields(), is what
// every front end writes, in its order: CSV columns ("carry [yd]"), JSON keys
// and units, the text summary, Python attributes and simulate_many columns,
// the server's answer and log, the range page's table, the embedding record.
struct ResultField {
    const char* keyword;  // snake_case: "carry_offline"
    const char* label;    // plain words: "carry offline"
    Quantity quantity;    // its unit follows the result's units (unitName())
    double (*value)(const Result&);
    int decimals;         // as people read it: the text summary, the page
    bool rightPositive;   // an offline value: + right, - left
};

ARCWELL_CPP_API std::span<const ResultField> resultFields();
// nullptr for a keyword that is no result field.
ARCWELL_CPP_API const ResultField* findResultField(std::string_view keyword);
// "carry [yd]": a CSV column of the field, its unit in brackets ("hops" and
// "surface_id" alone).
ARCWELL_CPP_API std::string resultColumn(const ResultField& field, Units units);

// Units of the 37 core values (Shot::summary, in the order of summaryFields):
// the core's own, whatever the shot's units; "1" marks a pure number.
ARCWELL_CPP_API std::span<const char* const> summaryUnits();

// `value` of `quantity` in `from` as the same value in `to`, through the
// core's own factors; exactly `value` when the units are the same.
ARCWELL_CPP_API double convertUnits(double value, Quantity quantity, Units from, Units to);

// A shot table's column header as an input. An input's own name in any
// spelling ("ball-speed", "ball_speed", "ballSpeed") and the headers of
// common launch-monitor exports ("Ball Speed (mph)", "Launch Angle (°)",
// "H. Launch Angle (°)", "Total Spin (RPM)", "Spin Axis (°)", "Back Spin",
// "Side Spin", ...) are one input each: case, blanks, dots, dashes and
// underscores do not count, and a unit in brackets or parentheses, when
// stated, is the unit of the column's values.
struct InputColumn {
    const InputDescriptor* input = nullptr;  // nullptr: the column is not an input
    std::optional<Units> units;              // the units its header states, if any
    double scale = 1.0;                      // times `units`' own unit (km/h: 1/3.6 of m/s)
    bool alias = false;                      // named as an export names it, not by its own name
};

// Throws InvalidInput for a stated unit that is not one of the input's
// quantity ("Ball Speed (rpm)").
ARCWELL_CPP_API InputColumn inputColumn(std::string_view header);
// As inputColumn(), under a user's own mapping: `header` named as one of
// `mapping`'s keys (compared as inputColumn() compares) is that key's input,
// an input's name in any spelling, with the header's unit when it states one.
// Throws InvalidInput for a mapping onto a name that is not an input.
struct ColumnMapping {
    std::string header;
    std::string input;
};
ARCWELL_CPP_API InputColumn inputColumn(std::string_view header,
                                        std::span<const ColumnMapping> mapping);

// Launch monitors and their exports give both spin forms at once (total spin
// with its axis, and the back and side spin computed from them): the total
// with its axis is kept whenever the total is given, unless the axis is
// absent and the back spin is there; the other form is dropped. An input
// with one form is left as it is.
ARCWELL_CPP_API void keepOneSpinForm(ShotInput& input);

// Many shots on threads, for every front end that runs a batch: the shots do
// not depend on each other, so the results are the same for any number of
// threads, and each thread keeps state of its own (a Simulator).

struct BatchReport {
    std::size_t done = 0;     // shots [0, done) are finished; the rest never started
    std::size_t threads = 0;  // threads that ran the work (1, the calling thread, when none started)
    std::size_t refused = 0;  // threads asked for that could not start
};

// Starts a thread running `body`; throws std::system_error when the system
// will not. The default starts a std::thread; tests hand in one that fails.
using ThreadStarter = std::function<std::thread(std::function<void()>)>;

// std::thread::hardware_concurrency(), or 1 when the system does not say.
ARCWELL_CPP_API unsigned allCores();
// The threads forEachShot asks for: `jobs` (0 for allCores()), at least one,
// at most `count`.
ARCWELL_CPP_API std::size_t threadsFor(std::size_t count, unsigned jobs);

// Calls work(i, thread) once for every i in [0, count), on up to
// threadsFor(count, jobs) threads, taking indices in order as threads come
// free; `thread` (below BatchReport::threads) numbers the thread that runs it.
// work must not throw.
//
// ready(end) is called on the calling thread whenever shots [0, end) are all
// finished and end has grown, last with BatchReport::done, so that results
// are handed on in order as soon as they can be. `stop`, when set (by a
// signal handler, or by ready itself), makes the threads take no new shot:
// those started finish and are handed to ready, so what is done is always a
// prefix. An exception from ready stops the threads the same way and is
// rethrown once they are joined. A thread that cannot start lowers the
// count; with none at all the calling thread does the work itself. The
// calling thread sleeps until a shot finishes: it never polls.
ARCWELL_CPP_API BatchReport forEachShot(
    std::size_t count, unsigned jobs, const std::function<void(std::size_t, std::size_t)>& work,
    const std::function<void(std::size_t)>& ready, const std::atomic<bool>* stop = nullptr,
    const ThreadStarter& start = {});

}  // namespace arcwell
