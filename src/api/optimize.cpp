#include "arcwell/optimize.hpp"

#include <algorithm>
#include <cstdio>
#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include <nlopt.hpp>

namespace arcwell {
namespace {

constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();

// Within these of a bound or window edge the optimum is said to lie on it:
// well above what the searches resolve, well below what a fitter would read.
constexpr double angleSlack = 0.05;  // deg
constexpr double spinSlack = 5.0;    // rpm
constexpr double heightSlack = 0.05; // yd | m
// How far off the target line the optimum may land (yd | m).
constexpr double lineSlack = 0.1;
// How far outside a window a shot may be and still meet it (deg, yd | m):
// the local search closes on a window's edge from either side, and a shot a
// thousandth of a degree outside is as good as on it.
constexpr double windowSlack = 0.005;

// The search runs in the unit cube, so that a degree and a few hundred rpm
// weigh alike in the local search's steps.
struct Scale {
    Interval range;
    double at(double u) const { return range.low + u * (range.high - range.low); }
};

struct Trial {
    std::optional<Result> result;
    double value = 0.0;      // the objective, 0 for a shot that failed
    double violation = 0.0;  // how far outside the windows and off the line, summed
};

class Search {
public:
    Search(const OptimizeRequest& request, const Tables& tables)
        : request_(request), simulator_(tables), aim_(request.targetOffline.has_value())
    {
    }

    bool aims() const { return aim_; }
    int shots() const { return shots_; }
    bool budgetLeft() const { return shots_ < request_.maxShots; }

    ShotInput shotAt(double launch, double spin, double axis) const
    {
        ShotInput in = request_.shot;
        in.launch = launch;
        in.backSpin.reset();
        in.sideSpin.reset();
        in.totalSpin.reset();
        in.spinAxis.reset();
        if (aim_) {
            in.totalSpin = spin;
            in.spinAxis = axis;
        } else {
            in.backSpin = spin;
        }
        return in;
    }

    // The shot at a point of the unit cube (launch, spin[, axis]), once: the
    // searches ask for the objective and each constraint at the same point.
    const Trial& at(const double* u)
    {
        const std::vector<double> key(u, u + dimensions());
        if (key == lastKey_) {
            return last_;
        }
        lastKey_ = key;
        const double axis = aim_ ? Scale{request_.spinAxis}.at(u[2]) : 0.0;
        last_ = simulateAt(Scale{request_.launch}.at(u[0]), Scale{request_.spin}.at(u[1]), axis);
        ++shots_;
        keepIfBest(key, last_);
        return last_;
    }

    Trial simulateAt(double launch, double spin, double axis)
    {
        Trial trial;
        try {
            trial.result = simulator_.simulate(shotAt(launch, spin, axis));
        } catch (const Error&) {
            // beyond the model's limits (a spin ratio above its bound) or a
            // shot that cannot complete: no distance, never the optimum
            trial.violation = std::numeric_limits<double>::infinity();
            return trial;
        }
        const Result& r = *trial.result;
        trial.value = valueOf(r);
        const auto outside = [](double v, const std::optional<Interval>& window) {
            return window ? std::max({window->low - windowSlack - v, v - window->high - windowSlack,
                                      0.0})
                          : 0.0;
        };
        trial.violation = outside(r.landingAngle, request_.landingAngle) +
                          outside(r.apexHeight, request_.apexHeight);
        if (aim_ && lineCounts_) {
            trial.violation +=
                std::max(std::fabs(offlineOf(r) - *request_.targetOffline) - lineSlack, 0.0);
        }
        return trial;
    }

    double valueOf(const Result& r) const
    {
        return request_.objective == Objective::carry ? r.carry : r.total;
    }
    double offlineOf(const Result& r) const
    {
        return request_.objective == Objective::carry ? r.carryOffline : r.totalOffline;
    }

    unsigned dimensions() const { return aim_ ? 3u : 2u; }

    // From here on the target line counts: the best shot so far is kept as
    // where to start, and the best is looked for again among shots on the line.
    void countTheLine()
    {
        if (aim_ && !lineCounts_) {
            lineCounts_ = true;
            lastKey_.clear();
            start_ = bestKey_;
            bestKey_.clear();
            best_ = Trial{};
        }
    }
    const std::vector<double>& startPoint() const { return start_.empty() ? bestKey_ : start_; }

    // The best trial: the longest that meets every window, else the one
    // nearest to meeting them.
    const std::vector<double>& bestPoint() const { return bestKey_; }
    const Trial& best() const { return best_; }

private:
    void keepIfBest(const std::vector<double>& key, const Trial& trial)
    {
        if (!trial.result) {
            return;
        }
        const bool better =
            !best_.result ||
            (trial.violation == 0.0
                 ? best_.violation > 0.0 || trial.value > best_.value
                 : trial.violation < best_.violation);
        if (better) {
            best_ = trial;
            bestKey_ = key;
        }
    }

    const OptimizeRequest& request_;
    Simulator simulator_;
    bool aim_;
    bool lineCounts_ = false;
    std::vector<double> start_;
    int shots_ = 0;
    std::vector<double> lastKey_;
    Trial last_;
    std::vector<double> bestKey_;
    Trial best_;
};

// The trampolines NLopt calls: minimise the lost distance, constraints <= 0.
struct Constraint {
    Search* search;
    double (*of)(const Search&, const Result&);
    double limit;
    double sign;  // +1: value <= limit; -1: value >= limit
};

double objectiveOf(unsigned, const double* u, double*, void* data)
{
    Search& search = *static_cast<Search*>(data);
    if (!search.budgetLeft()) {
        throw nlopt::forced_stop();
    }
    return -search.at(u).value;
}

double constraintOf(unsigned, const double* u, double*, void* data)
{
    const Constraint& c = *static_cast<Constraint*>(data);
    const Trial& trial = c.search->at(u);
    if (!trial.result) {
        return 1.0e3;  // a failed shot is outside every window
    }
    return c.sign * (c.of(*c.search, *trial.result) - c.limit);
}

// DIRECT's view of the same: launch and spin, the spin axis held mid-range.
double flatObjective(unsigned, const double* u, double*, void* data)
{
    const double point[3] = {u[0], u[1], 0.5};
    return objectiveOf(3, point, nullptr, data);
}

double flatConstraint(unsigned, const double* u, double*, void* data)
{
    const double point[3] = {u[0], u[1], 0.5};
    return constraintOf(3, point, nullptr, data);
}

double landingAngleOf(const Search&, const Result& r) { return r.landingAngle; }
double apexHeightOf(const Search&, const Result& r) { return r.apexHeight; }
double offlineOf(const Search& s, const Result& r) { return s.offlineOf(r); }

std::vector<Constraint> windowConstraints(Search& search, const OptimizeRequest& request)
{
    std::vector<Constraint> list;
    const auto window = [&](const std::optional<Interval>& w,
                            double (*of)(const Search&, const Result&)) {
        if (w) {
            list.push_back({&search, of, w->low, -1.0});
            list.push_back({&search, of, w->high, 1.0});
        }
    };
    window(request.landingAngle, landingAngleOf);
    window(request.apexHeight, apexHeightOf);
    return list;
}

// Runs one NLopt search, which may stop on its budget or its own rounding:
// the Search keeps the best shot whatever the outcome.
void run(nlopt::opt& opt, std::vector<double>& start)
{
    double value = 0.0;
    try {
        opt.optimize(start, value);
    } catch (const nlopt::forced_stop&) {
    } catch (const nlopt::roundoff_limited&) {
    } catch (const std::runtime_error&) {
        // NLOPT_FAILURE: a search that could not go on; what it found stands
    }
}

std::string plain(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

void checkInterval(const Interval& range, const char* name, double lowest, double highest)
{
    if (!std::isfinite(range.low) || !std::isfinite(range.high) || range.low > range.high) {
        throw InvalidInput(std::string(name) + " range " + plain(range.low) + " to " +
                           plain(range.high) + " is not a range from low to high");
    }
    if (range.low < lowest || range.high > highest) {
        throw InvalidInput(std::string(name) + " range " + plain(range.low) + " to " +
                           plain(range.high) + " must lie within " + plain(lowest) + " to " +
                           plain(highest));
    }
}

void checkRequest(const OptimizeRequest& request, const Tables& tables, const Search& search)
{
    checkInterval(request.launch, "launch", -90.0, 90.0);
    checkInterval(request.spin, "spin", 0.0, 11000.0);
    constexpr double unbounded = std::numeric_limits<double>::max();
    if (request.landingAngle) {
        checkInterval(*request.landingAngle, "landing angle", 0.0, 90.0);
    }
    if (request.apexHeight) {
        checkInterval(*request.apexHeight, "apex height", 0.0, unbounded);  // any height
    }
    if (request.targetOffline) {
        if (!std::isfinite(*request.targetOffline)) {
            throw InvalidInput("the target offline is not a number");
        }
        checkInterval(request.spinAxis, "spin axis", -90.0, 90.0);
    }
    if (request.maxShots < 20) {
        throw InvalidInput("the search needs at least 20 shots");
    }
    // The ball speed and the conditions as any shot's, at the least spin
    // ratio the ranges allow: what fails there fails everywhere.
    check(search.shotAt(request.launch.low, request.spin.low, 0.0), tables);
}

// The value lost one step away each way; NaN beyond the model's limits.
Neighbourhood neighbourhoodOf(Search& search, const Optimum& optimum)
{
    Neighbourhood n;
    const auto lost = [&](double launch, double spin) {
        const Trial trial = search.simulateAt(launch, spin, optimum.spinAxis);
        return trial.result ? optimum.value - trial.value : notANumber;
    };
    n.launchDown = lost(optimum.launch - n.launchStep, optimum.spin);
    n.launchUp = lost(optimum.launch + n.launchStep, optimum.spin);
    n.spinDown = lost(optimum.launch, optimum.spin - n.spinStep);
    n.spinUp = lost(optimum.launch, optimum.spin + n.spinStep);
    return n;
}

std::vector<ActiveBound> activeBounds(const OptimizeRequest& request, const Optimum& optimum)
{
    std::vector<ActiveBound> bounds;
    const auto near = [&](const char* name, const Interval& range, double value, double slack) {
        if (range.low == range.high) {
            return;  // a value the fitter fixed is no finding
        }
        if (value - range.low <= slack) {
            bounds.push_back({name, false, range.low});
        }
        if (range.high - value <= slack) {
            bounds.push_back({name, true, range.high});
        }
    };
    near("launch", request.launch, optimum.launch, angleSlack);
    near("spin", request.spin, optimum.spin, spinSlack);
    if (request.targetOffline) {
        near("spin-axis", request.spinAxis, optimum.spinAxis, angleSlack);
    }
    if (request.landingAngle) {
        near("landing-angle", *request.landingAngle, optimum.result.landingAngle, angleSlack);
    }
    if (request.apexHeight) {
        near("apex-height", *request.apexHeight, optimum.result.apexHeight, heightSlack);
    }
    return bounds;
}

}  // namespace

const char* objectiveName(Objective objective)
{
    return objective == Objective::carry ? "carry" : "total";
}

std::optional<Objective> findObjective(std::string_view name)
{
    if (name == "carry") {
        return Objective::carry;
    }
    if (name == "total") {
        return Objective::total;
    }
    return std::nullopt;
}

Optimum optimize(const OptimizeRequest& request, const Tables& tables)
{
    Search search(request, tables);
    checkRequest(request, tables, search);
    std::vector<Constraint> windows = windowConstraints(search, request);

    // Global: DIRECT-L over launch and spin (the spin axis, when fitted, at
    // the middle of its range: it moves the distance little and the line
    // much, which the local search settles), with the windows as inequality
    // constraints. It gets most of the budget: DIRECT's boxes find the ridge
    // of a smooth surface, and the local search needs few shots from there.
    const unsigned n = search.dimensions();
    {
        std::vector<double> start{0.5, 0.5};
        nlopt::opt global(nlopt::GN_ORIG_DIRECT_L, 2);
        global.set_lower_bounds(std::vector<double>(2, 0.0));
        global.set_upper_bounds(std::vector<double>(2, 1.0));
        global.set_min_objective(flatObjective, &search);
        for (Constraint& c : windows) {
            global.add_inequality_constraint(flatConstraint, &c, 0.0);
        }
        global.set_maxeval(request.maxShots * 3 / 5);
        run(global, start);
    }
    search.countTheLine();

    // Local: COBYLA from the best shot found, over every coordinate, with the
    // windows and the target line as constraints. It stops when a step moves
    // the point less than about 0.003 deg and 1 rpm.
    if (search.budgetLeft() && !search.startPoint().empty()) {
        std::vector<double> start = search.startPoint();
        start.resize(n, 0.5);
        nlopt::opt local(nlopt::LN_COBYLA, n);
        local.set_lower_bounds(std::vector<double>(n, 0.0));
        local.set_upper_bounds(std::vector<double>(n, 1.0));
        local.set_min_objective(objectiveOf, &search);
        for (Constraint& c : windows) {
            local.add_inequality_constraint(constraintOf, &c, 0.0);
        }
        Constraint line{&search, offlineOf, request.targetOffline.value_or(0.0), 1.0};
        if (search.aims()) {
            local.add_equality_constraint(constraintOf, &line, 0.5 * lineSlack);
        }
        local.set_initial_step(std::vector<double>(n, 0.05));
        local.set_xtol_abs(1.0e-4);
        local.set_maxeval(request.maxShots - search.shots());
        run(local, start);
    }

    if (!search.best().result) {
        throw OutOfRange("no shot within the launch and spin ranges could be simulated");
    }
    Optimum optimum;
    const std::vector<double>& u = search.bestPoint();
    optimum.launch = Scale{request.launch}.at(u[0]);
    optimum.spin = Scale{request.spin}.at(u[1]);
    optimum.spinAxis = search.aims() ? Scale{request.spinAxis}.at(u[2]) : 0.0;
    optimum.input = search.shotAt(optimum.launch, optimum.spin, optimum.spinAxis);
    optimum.value = search.best().value;
    optimum.result = *search.best().result;
    optimum.feasible = search.best().violation == 0.0;
    optimum.bounds = activeBounds(request, optimum);
    optimum.neighbourhood = neighbourhoodOf(search, optimum);
    optimum.shots = search.shots() + 4;
    return optimum;
}

}  // namespace arcwell
