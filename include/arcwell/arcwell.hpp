// Arcwell C++ API: golf shot simulation from launch to rest.
//
//   const arcwell::Tables tables("/usr/share/arcwell");      // load once, share freely
//   arcwell::Launch drive{167.0, 10.9, 0.0, 2686.0, 0.0};     // mph, deg, deg, rpm, rpm
//   arcwell::Shot shot = arcwell::simulate(drive, arcwell::Conditions{}, tables);
//   std::cout << shot.summary.carryDist << " yd\n";
//
// Reentrant: no global state. Tables are immutable once loaded and may be used
// by any number of threads at once; each call of simulate() is independent. For
// runs of shots a Simulator per thread keeps its working storage.
// Failures throw arcwell::Error whose what() is the report the C interface
// would have printed; a shot outside the tested input range throws
// arcwell::OutOfRange (an Error) instead of returning a result. Every
// integration has a bound on its steps, and reaching it throws Error, as does
// a shot that would complete with a value that is not finite: a returned shot
// is finite except the summary ratios documented below as inf or NaN.
//
// Units: mph, degrees, rpm, degrees Fahrenheit, inches of mercury, percent,
// feet. The path holds positions in yards and times in seconds; every other
// path quantity is in SI units. Axes: x downrange, y to the left, z up.
#pragma once

#include <array>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#if defined(ARCWELL_BUILDING_CPP_LIBRARY)
#define ARCWELL_CPP_API __attribute__((visibility("default")))
#else
#define ARCWELL_CPP_API
#endif

namespace arcwell {

// A failed check: a missing or malformed data file, an impossible state. what()
// holds the report exactly as the C interface writes it (a routine's own
// message first, then the report and its location line), or, for a data file,
// the file and the cause in plain words ("cannot open /x/aero.bin: No such file
// or directory") with the core's report kept in report().
class ARCWELL_CPP_API Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
    Error(const std::string& message, std::string report)
        : std::runtime_error(message), report_(std::move(report)) {}

    // The C interface's report of the failure; what() when there is no other.
    const char* report() const noexcept { return report_.empty() ? what() : report_.c_str(); }

private:
    std::string report_;
};

// Ball speed of 200 mph or more (or -200 or less), back spin above 11000 rpm
// or side spin above 100,000 rpm in magnitude, altitude beyond 100,000 ft
// either way, station pressure above 100 inHg, wind speed above 200 mph in
// magnitude, or an input that is not a finite number: the shot is not
// simulated. what() says so in words (naming the input when the public
// model's checks found it); report() holds the two notices the C interface
// prints for it.
class ARCWELL_CPP_API OutOfRange : public Error {
public:
    OutOfRange();
    explicit OutOfRange(const std::string& message);
};

// A surface of the ground table, with the name it goes by (kebab-case, as in
// "firm-fairway") from the names file beside the data files.
struct Surface {
    int id = 0;
    std::string name;
    std::string description;
};

struct ShotInput;
struct Result;

// Both data files, read once, and the surfaces' names. The ground table may
// list up to eight surfaces. Loading checks what every shot would check of the
// data (each listed surface's row complete, the aero grids usable): a file
// that reads but fails those throws Error at load, its what() naming the file
// before the report.
class ARCWELL_CPP_API Tables {
public:
    // The installed data: the directory named by the ARCWELL_DATA environment
    // variable, else share/arcwell under the prefix this library is installed
    // in, else (for a library run from its build tree only) the source tree's
    // data/. Throws Error naming the places looked in when none holds the files.
    Tables();
    // "aero.bin", "grnd.bin" and "surfaces.csv" in `directory`.
    explicit Tables(const std::filesystem::path& directory);
    // The names file is looked for beside the ground file. Without one the
    // ids 1 to 8 keep the shipped table's names (5 is "firm-fairway") and any
    // other id is named "surface-<id>".
    Tables(const std::filesystem::path& aeroFile, const std::filesystem::path& groundFile);

    // The directory Tables() loads from, by the rule above; Error when none.
    static std::filesystem::path installedDataDirectory();

    // Ids of the surfaces in the ground table, in file order.
    std::vector<int> surfaces() const;

    // The distinct surfaces of the ground table, in file order, with names.
    const std::vector<Surface>& surfaceList() const;
    // A surface by its name or by its id written as a number ("5"); nullptr
    // when the table has none such.
    const Surface* findSurface(std::string_view nameOrId) const;

    // The loaded tables, for the library's own use.
    struct Data;
    const Data& data() const { return *data_; }

private:
    std::shared_ptr<const Data> data_;
};

struct ARCWELL_CPP_API Launch {
    double ballSpeed = 0.0;    // mph
    double launchAngle = 0.0;  // deg above the horizontal
    double direction = 0.0;    // deg, horizontal launch direction, positive to the right
    double backSpin = 0.0;     // rpm
    double sideSpin = 0.0;     // rpm, positive curves to the right

    // The form launch monitors report: total spin and spin axis (deg, positive
    // tilted to the right): back = total cos(axis), side = total sin(axis).
    static Launch fromSpinAxis(double ballSpeed, double launchAngle, double direction,
                               double totalSpin, double spinAxis);
};

// How a shot is integrated. `fast`, the default: each flight with steps as
// large as its tolerance allows and its landing located on the integrator's
// interpolant, each impact by an adaptive stick/slip integration; its carry
// and total are within 0.01 yd of `reference` on 99.9 to 100 % of random
// shots (exact's on 60 %) and its hop count the reference's on 99.95 to
// 100 %, at under a third of exact's time. `exact`: the C interface's
// arithmetic to the bit (the flights' steps capped, the landing cut on a
// straight line between two samples, the impacts at a fixed RK4 step). `reference`: the
// converged answer, for checking the other two, at about exact's cost: fast's
// integrations at tolerances of 1e-10 (the flights also capped), whose
// answers agree with those at 1e-8, 1e-9 and 1e-11 to 0.0005 yd and on every
// hop count. (Until this release it was exact's impacts at an eighth of the
// step, whose hop decisions moved with the step.)
enum class Precision { exact, fast, reference };

// inHg, the pressure of the standard atmosphere at sea level: the station
// pressure of a course at sea level on a standard day.
inline constexpr double standardSeaLevelPressure = 29.92;

struct Conditions {
    double temperature = 59.0;  // deg F
    // inHg, the station pressure: the barometer's local reading, NOT the
    // sea-level corrected value weather reports give (about 24.9 at 5,000 ft).
    double pressure = standardSeaLevelPressure;
    double humidity = 50.0;     // % relative humidity
    double altitude = 0.0;      // ft above sea level
    double latitude = 40.0;     // deg
    double windSpeed = 0.0;     // mph at the 33 ft reference height of the wind profile
    // deg, the direction the wind comes from, clockwise from the target line:
    // 0 = straight into the golfer's face, 90 = from the right, 180 = from behind.
    double windFrom = 0.0;
    int surface = 5;            // ground row id
    Precision precision = Precision::fast;
};

// The 37 summary values, named and ordered as the C interface's struct0_T.
struct Summary {
    double k1;             // 1 for a completed shot
    double launchSpd;      // mph, signed
    double launchAng;      // deg
    double launchSpin;     // rpm, positive for back spin
    double totalDist;      // yd downrange, launch to rest
    double carryDist;      // yd downrange, launch to first landing
    double apexHt;         // yd, greatest height
    double landAng;        // deg, magnitude at first landing
    double carryOff;       // yd offline at first landing, right positive
    double totalOff;       // yd offline at rest, right positive
    double landIdx;        // path index (from 1) of the first landing
    double endIdx;         // path index of the last sample
    double landSpd;        // mph at first landing, signed
    double landSpin;       // rpm at first landing, signed
    double landTime;       // s, time of first landing
    double nHops;          // number of hops
    double hop1Dist;       // yd, first hop along the landing direction
    double bounceDist;     // yd, first to last landing along the landing direction
    double rollSpd;        // mph, horizontal speed at the start of the roll
    double rollSpin;       // rpm at the start of the roll, signed
    double rollSpinNoSlip; // rpm of rolling without sliding at the roll-start speed
    double slideX;         // m (not yd), downrange part of the slide at the roll start
    double rollDist;       // yd along the roll direction
    double apexX;          // yd downrange of the apex
    double apexAng;        // deg, apex elevation seen from the launch point; NaN when
                           // apexHt and apexX are both 0 (0 / 0)
    double apexAngRatio;   // apexAng / launchAng; inf or NaN at launch angle 0
    double runDist;        // yd, totalDist - carryDist
    double z085;           // yd, height 0.85 s after launch
    double y085;           // yd, y 0.85 s after launch, positive to the left
    double x085;           // yd, x 0.85 s after launch
    double apexRatio085;   // apexHt / z085; +inf for a flight under 0.85 s (z085 = 0)
    double elevFromLandY;  // deg; NaN when fewer than 30 samples follow the apex or 0 / 0
    double elevFromLandX;  // deg; NaN when fewer than 30 samples follow the apex or 0 / 0
    double k34;            // 1
    double grndId;         // id of the ground row used
    double k36;            // 90
    double totalEst;       // yd, total estimated from landing angle and carry
};

// The path, one element per sample in every vector, launch to rest.
struct Path {
    std::vector<double> t;                // s since launch
    std::vector<double> x, y, z;          // yd
    std::vector<double> xd, yd, zd;       // m/s
    std::vector<double> xdd, ydd, zdd;    // m/s^2
    std::vector<double> tx, ty, tz;       // rad, accumulated rotation
    std::vector<double> txd, tyd, tzd;    // rad/s
    std::vector<double> txdd, tydd, tzdd; // rad/s^2
    std::vector<double> spd;              // m/s over ground
    std::vector<double> spdRel;           // m/s relative to the air
    std::vector<double> spn;              // rad/s
    std::vector<double> cl, cd, cm;       // aerodynamic coefficients (0 while rolling)
    std::vector<double> srp;              // spin ratio
    std::vector<double> re;               // Reynolds number
    std::vector<double> elev;             // rad, elevation of the velocity

    std::size_t size() const { return t.size(); }
};

struct Shot {
    Summary summary;
    Path path;
    double aeroAngle = 0.0;  // rad, orientation of the aero table of the launch flight
    double airDensity = 0.0; // kg/m^3, of the air every phase of the shot flew through
};

// Whether a result carries the shot's path. Without it (`none`) the summary
// is the same to the bit and the path is left empty, at less work: what
// batches and servers that report summaries ask for.
enum class PathOutput { full, none };

// The same simulation as the C entry point Arcwell(), with the wind handed to
// every flight and the chosen surface. Bit-identical to Arcwell() for no wind
// and surface 5.
ARCWELL_CPP_API Shot simulate(const Launch& launch, const Conditions& conditions,
                              const Tables& tables);
ARCWELL_CPP_API Shot simulate(const Launch& launch, const Conditions& conditions,
                              const Tables& tables, PathOutput path);

// The tables with the working storage of a run of shots, for simulating many
// shots: the storage of one shot and the checks of the aero table are kept for
// the next, so that a shot allocates little more than its path. One per
// thread: a Simulator must not be used by two threads at once, while any
// number of Simulators may share one Tables.
//
//   arcwell::Simulator simulator(tables);
//   for (const arcwell::Launch& launch : launches) {
//       const arcwell::Shot shot = simulator.simulate(launch, conditions);
//   }
class ARCWELL_CPP_API Simulator {
public:
    explicit Simulator(const Tables& tables);
    ~Simulator();
    Simulator(Simulator&&) noexcept;
    Simulator& operator=(Simulator&&) noexcept;
    Simulator(const Simulator&) = delete;
    Simulator& operator=(const Simulator&) = delete;

    // The result of arcwell::simulate(launch, conditions, tables()), to the
    // bit, and the same errors.
    Shot simulate(const Launch& launch, const Conditions& conditions);
    Shot simulate(const Launch& launch, const Conditions& conditions, PathOutput path);
    // The result of arcwell::simulate(input, tables()) (model.hpp).
    Result simulate(const ShotInput& input);
    Result simulate(const ShotInput& input, PathOutput path);

    const Tables& tables() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

// Field names in order, for writing summaries and paths generically.
template <class Record, std::size_t N>
using FieldList = std::array<std::pair<const char*, double Record::*>, N>;

inline constexpr FieldList<Summary, 37> summaryFields{{
    {"k1", &Summary::k1},
    {"launchSpd", &Summary::launchSpd},
    {"launchAng", &Summary::launchAng},
    {"launchSpin", &Summary::launchSpin},
    {"totalDist", &Summary::totalDist},
    {"carryDist", &Summary::carryDist},
    {"apexHt", &Summary::apexHt},
    {"landAng", &Summary::landAng},
    {"carryOff", &Summary::carryOff},
    {"totalOff", &Summary::totalOff},
    {"landIdx", &Summary::landIdx},
    {"endIdx", &Summary::endIdx},
    {"landSpd", &Summary::landSpd},
    {"landSpin", &Summary::landSpin},
    {"landTime", &Summary::landTime},
    {"nHops", &Summary::nHops},
    {"hop1Dist", &Summary::hop1Dist},
    {"bounceDist", &Summary::bounceDist},
    {"rollSpd", &Summary::rollSpd},
    {"rollSpin", &Summary::rollSpin},
    {"rollSpinNoSlip", &Summary::rollSpinNoSlip},
    {"slideX", &Summary::slideX},
    {"rollDist", &Summary::rollDist},
    {"apexX", &Summary::apexX},
    {"apexAng", &Summary::apexAng},
    {"apexAngRatio", &Summary::apexAngRatio},
    {"runDist", &Summary::runDist},
    {"z085", &Summary::z085},
    {"y085", &Summary::y085},
    {"x085", &Summary::x085},
    {"apexRatio085", &Summary::apexRatio085},
    {"elevFromLandY", &Summary::elevFromLandY},
    {"elevFromLandX", &Summary::elevFromLandX},
    {"k34", &Summary::k34},
    {"grndId", &Summary::grndId},
    {"k36", &Summary::k36},
    {"totalEst", &Summary::totalEst},
}};

inline constexpr std::array<std::pair<const char*, std::vector<double> Path::*>, 28> pathFields{{
    {"t", &Path::t},       {"x", &Path::x},       {"y", &Path::y},       {"z", &Path::z},
    {"xd", &Path::xd},     {"yd", &Path::yd},     {"zd", &Path::zd},     {"xdd", &Path::xdd},
    {"ydd", &Path::ydd},   {"zdd", &Path::zdd},   {"tx", &Path::tx},     {"ty", &Path::ty},
    {"tz", &Path::tz},     {"txd", &Path::txd},   {"tyd", &Path::tyd},   {"tzd", &Path::tzd},
    {"txdd", &Path::txdd}, {"tydd", &Path::tydd}, {"tzdd", &Path::tzdd}, {"spd", &Path::spd},
    {"spdRel", &Path::spdRel}, {"spn", &Path::spn}, {"cl", &Path::cl}, {"cd", &Path::cd},
    {"cm", &Path::cm},     {"srp", &Path::srp},   {"re", &Path::re},     {"elev", &Path::elev},
}};

}  // namespace arcwell

#include "arcwell/model.hpp"
