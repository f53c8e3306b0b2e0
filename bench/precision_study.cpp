// The accuracy of the precisions over random shots on a data directory's
// tables: for each shot the carries, totals, offline distances and roll of
// the exact and fast precisions against the reference (the converged
// stick/slip answer) and against the former reference (exact's RK4 impacts at
// an eighth of the step), and how often fast stays within 0.05 yd of exact
// and is no farther from the reference than exact is. Deterministic for a
// given seed and count; the shots run on threads, each with its own
// simulator.
//
//   precision_study [data directory] [shots] [threads] [seed] [mode]
//   precision_study data 2024 6 1
//   precision_study data 2024 6 1 converge    the references refined against each other
//   precision_study data 2024 6 1 tolerances  fast's tolerances refined, against the reference
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "api/refinedSimulator.h"
#include "arcwell/arcwell.hpp"

namespace {

using namespace arcwell;

struct Drawn {
    Launch launch;
    int surface = 5;
};

struct Outcome {
    Summary exact{}, fast{}, reference{};
    std::string failure;  // of fast or reference where exact completed
};

double percentile(std::vector<double> v, double q)
{
    if (v.empty()) {
        return NAN;
    }
    std::sort(v.begin(), v.end());
    const double pos = q * static_cast<double>(v.size() - 1);
    const auto i = static_cast<std::size_t>(pos);
    const double frac = pos - static_cast<double>(i);
    return i + 1 < v.size() ? v[i] + frac * (v[i + 1] - v[i]) : v[i];
}

void row(const char* name, const std::vector<double>& d)
{
    std::printf("| %s | %.4f | %.4f | %.4f | %.5f |\n", name, percentile(d, 1.0), percentile(d, 0.999),
                percentile(d, 0.99), percentile(d, 0.5));
}


// A precision with its integrations as they ship (zero refinement) or made
// finer, for asking whether an answer has converged.
struct Way {
    std::string name;
    Precision precision;
    api::Refinement refinement;
};

struct Run {
    std::vector<Summary> summaries;   // k1 NaN where the shot failed
    std::vector<std::string> failures;
    double seconds = 0.0;
};

Run runWay(const Tables& tables, const std::vector<Drawn>& shots, unsigned threads, const Way& way)
{
    const std::size_t count = shots.size();
    Run run{std::vector<Summary>(count), std::vector<std::string>(count), 0.0};
    const auto start = std::chrono::steady_clock::now();
    std::vector<std::thread> pool;
    for (unsigned w = 0; w < threads; ++w) {
        pool.emplace_back([&, w] {
            api::RefinedSimulator simulator(tables, way.refinement);
            for (std::size_t k = w; k < count; k += threads) {
                Conditions c;
                c.surface = shots[k].surface;
                c.precision = way.precision;
                try {
                    run.summaries[k] = simulator.simulate(shots[k].launch, c).summary;
                } catch (const Error& e) {
                    run.summaries[k].k1 = NAN;
                    run.failures[k] = e.what();
                }
            }
        });
    }
    for (std::thread& t : pool) {
        t.join();
    }
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return run;
}

// The reference before it was the converged stick/slip integration: exact's
// RK4 impacts at an eighth of the step, the flights capped at the C entry
// point's tolerance with the located landing.
const Way formerReference{"former reference", Precision::reference, {{1.25e-6, 0.0}, 0.0}};

// How often two ways agree: carry and total within 0.01 yd, carry alone, the
// hop counts, over the shots both completed.
struct Agreement {
    std::size_t compared = 0, both = 0, carry = 0, hops = 0;
    double worstTotal = 0.0;
};

Agreement agreement(const Run& a, const Run& b, const std::vector<bool>* only = nullptr)
{
    Agreement g;
    for (std::size_t k = 0; k < a.summaries.size(); ++k) {
        const Summary& x = a.summaries[k];
        const Summary& y = b.summaries[k];
        if (!(x.k1 == 1.0) || !(y.k1 == 1.0) || (only != nullptr && !(*only)[k])) {
            continue;
        }
        ++g.compared;
        const double carry = std::fabs(x.carryDist - y.carryDist);
        const double total = std::fabs(x.totalDist - y.totalDist);
        g.carry += carry <= 0.01;
        g.both += carry <= 0.01 && total <= 0.01;
        g.hops += x.nHops == y.nHops;
        g.worstTotal = std::fmax(g.worstTotal, total);
    }
    return g;
}

double percent(std::size_t part, std::size_t whole)
{
    return 100.0 * static_cast<double>(part) / static_cast<double>(whole);
}

void agreementRow(const std::string& a, const std::string& b, const Agreement& g)
{
    std::printf("| %s | %s | %zu | %.2f %% | %.2f %% | %.2f %% | %.4f |\n", a.c_str(), b.c_str(),
                g.compared, percent(g.both, g.compared), percent(g.carry, g.compared),
                percent(g.hops, g.compared), g.worstTotal);
}

// The references refined step by step against each other, and the shipped
// precisions against each: a reference is converged where its successive
// refinements agree, whatever the others do.
int convergence(const Tables& tables, const std::vector<Drawn>& shots, unsigned threads)
{
    constexpr double h = 1e-5;  // s, exact's RK4 step
    const std::vector<int> divisors{8, 16, 32, 64, 128};
    std::vector<Way> ways;
    // The RK4 impacts with the flights converged, so that only the impacts move.
    for (const int n : divisors) {
        ways.push_back({"RK4 h/" + std::to_string(n), Precision::reference, {{h / n, 0.0}, 1e-10}});
    }
    const std::size_t rk4Count = ways.size();
    ways.push_back({"former reference", formerReference.precision, formerReference.refinement});
    for (const double tol : {1e-8, 1e-9, 1e-10, 1e-11}) {
        char name[64];
        std::snprintf(name, sizeof name, "reference at %.0e", tol);
        ways.push_back({name, Precision::reference, {{0.0, tol}, tol}});
    }
    const std::size_t finest = ways.size() - 1;
    // The reference's own, to the bit the one at 1e-10; and its impacts with
    // fast's flights, uncapped, at the same tolerance.
    ways.push_back({"reference", Precision::reference, {}});
    ways.push_back({"stick/slip 1e-10, uncapped flights", Precision::fast, {{0.0, 1e-10}, 1e-10}});
    ways.push_back({"exact", Precision::exact, {}});
    ways.push_back({"fast", Precision::fast, {}});
    std::vector<Run> runs;
    for (const Way& w : ways) {
        runs.push_back(runWay(tables, shots, threads, w));
        std::size_t failed = 0;
        for (const Summary& s : runs.back().summaries) {
            failed += !(s.k1 == 1.0);
        }
        std::printf("%s: %.2f s on %u threads, %zu failed\n", w.name.c_str(), runs.back().seconds,
                    threads, failed);
    }
    std::printf("\n| a | b | shots | carry and total within 0.01 yd | carry | hops equal | worst total (yd) |\n"
                "|---|---|---|---|---|---|---|\n");
    for (std::size_t i = 0; i + 1 < ways.size(); ++i) {
        for (std::size_t j = i + 1; j < ways.size(); ++j) {
            agreementRow(ways[i].name, ways[j].name, agreement(runs[i], runs[j]));
        }
    }
    // Where every RK4 step agrees with every other (totals within 0.01 yd,
    // the same hops), the fixed steps have settled: there the others are
    // checked against them.
    std::vector<bool> settled(shots.size(), true);
    for (std::size_t k = 0; k < shots.size(); ++k) {
        for (std::size_t i = 0; i < rk4Count && settled[k]; ++i) {
            const Summary& a = runs[i].summaries[k];
            const Summary& b = runs[0].summaries[k];
            settled[k] = a.k1 == 1.0 && b.k1 == 1.0 && a.nHops == b.nHops &&
                         std::fabs(a.totalDist - b.totalDist) <= 0.01;
        }
    }
    std::size_t nSettled = 0;
    for (const bool b : settled) {
        nSettled += b;
    }
    std::printf("\nshots where every RK4 step agrees with h/8 (and so each other within 0.02 yd): %zu of %zu\n",
                nSettled, shots.size());
    std::printf("\n| a | b | shots | carry and total within 0.01 yd | carry | hops equal | worst total (yd) |\n"
                "|---|---|---|---|---|---|---|\n");
    for (std::size_t j = rk4Count; j < ways.size(); ++j) {
        agreementRow(ways[rk4Count - 1].name, ways[j].name, agreement(runs[rk4Count - 1], runs[j], &settled));
    }
    // The shots where the settled RK4 steps and the finest reference part.
    for (std::size_t k = 0; k < shots.size(); ++k) {
        const Summary& a = runs[rk4Count - 1].summaries[k];
        const Summary& b = runs[finest].summaries[k];
        if (settled[k] && b.k1 == 1.0 &&
            (a.nHops != b.nHops || std::fabs(a.totalDist - b.totalDist) > 0.01 ||
             std::fabs(a.carryDist - b.carryDist) > 0.01)) {
            std::printf("  shot %zu: %.3f mph %.3f deg %.1f rpm back %.1f rpm side, surface %d: carry %.4f / %.4f total %.4f / %.4f hops %g / %g\n",
                        k, shots[k].launch.ballSpeed, shots[k].launch.launchAngle,
                        shots[k].launch.backSpin, shots[k].launch.sideSpin, shots[k].surface,
                        a.carryDist, b.carryDist, a.totalDist, b.totalDist, a.nHops, b.nHops);
        }
    }
    // Where the RK4 steps have not settled, what each says.
    std::printf("\nshots where the RK4 steps part (total yd / hops per step h/8 ... h/128; then the reference at 1e-11, fast):\n");
    for (std::size_t k = 0; k < shots.size(); ++k) {
        if (settled[k]) {
            continue;
        }
        std::printf("  shot %zu: %.3f mph %.3f deg %.1f rpm back %.1f rpm side, surface %d:", k,
                    shots[k].launch.ballSpeed, shots[k].launch.launchAngle, shots[k].launch.backSpin,
                    shots[k].launch.sideSpin, shots[k].surface);
        for (std::size_t i = 0; i < rk4Count; ++i) {
            std::printf(" %.3f/%g", runs[i].summaries[k].totalDist, runs[i].summaries[k].nHops);
        }
        std::printf(" | %.3f/%g %.3f/%g\n", runs[finest].summaries[k].totalDist, runs[finest].summaries[k].nHops,
                    runs.back().summaries[k].totalDist, runs.back().summaries[k].nHops);
    }
    return 0;
}
// The figures of exact and fast against one reference (out[k].reference).
std::size_t report(const std::vector<Drawn>& shots, const std::vector<Outcome>& out, const char* name)
{
    const std::size_t count = shots.size();
    std::printf("\n## against %s\n", name);
    std::vector<double> fastTotal, fastOff, fastRoll, exactTotal, exactOff, exactRoll, fastCarry, exactCarry;
    std::size_t carryAndTotalWithin = 0, hopsAsReference = 0, exactWithin = 0, carryWithin = 0;
    std::size_t completed = 0, failedFast = 0, carryDiffers = 0, hopsDiffer = 0, within = 0, closer = 0;
    std::size_t resolved = 0, closerResolved = 0;
    std::size_t missesWithOtherHops = 0;  // of the carry-and-total misses, those hopping unlike reference
    double worstVsExact = 0.0;
    std::size_t worstShot = 0;
    for (std::size_t k = 0; k < count; ++k) {
        const Outcome& o = out[k];
        if (!(o.exact.k1 == 1.0)) {
            continue;
        }
        ++completed;
        if (!(o.fast.k1 == 1.0) || !(o.reference.k1 == 1.0)) {
            ++failedFast;
            std::printf("shot %zu (%.17g mph %.17g deg %.17g rpm back %.17g rpm side, surface %d), fast %s, %s: %s\n",
                        k, shots[k].launch.ballSpeed, shots[k].launch.launchAngle, shots[k].launch.backSpin,
                        shots[k].launch.sideSpin, shots[k].surface, o.fast.k1 == 1.0 ? "completed" : "failed",
                        o.reference.k1 == 1.0 ? "reference completed" : "reference failed", o.failure.c_str());
            continue;
        }
        carryDiffers += o.fast.carryDist != o.exact.carryDist;
        hopsDiffer += o.fast.nHops != o.exact.nHops;
        fastTotal.push_back(std::fabs(o.fast.totalDist - o.reference.totalDist));
        fastCarry.push_back(std::fabs(o.fast.carryDist - o.reference.carryDist));
        exactCarry.push_back(std::fabs(o.exact.carryDist - o.reference.carryDist));
        carryAndTotalWithin += fastCarry.back() <= 0.01 && fastTotal.back() <= 0.01;
        carryWithin += fastCarry.back() <= 0.01;
        missesWithOtherHops += !(fastCarry.back() <= 0.01 && fastTotal.back() <= 0.01) &&
                               o.fast.nHops != o.reference.nHops;
        exactWithin += exactCarry.back() <= 0.01 &&
                       std::fabs(o.exact.totalDist - o.reference.totalDist) <= 0.01;
        hopsAsReference += o.fast.nHops == o.reference.nHops;
        fastOff.push_back(std::fabs(o.fast.totalOff - o.reference.totalOff));
        fastRoll.push_back(std::fabs(o.fast.rollDist - o.reference.rollDist));
        exactTotal.push_back(std::fabs(o.exact.totalDist - o.reference.totalDist));
        exactOff.push_back(std::fabs(o.exact.totalOff - o.reference.totalOff));
        exactRoll.push_back(std::fabs(o.exact.rollDist - o.reference.rollDist));
        const double vsExact = std::hypot(o.fast.totalDist - o.exact.totalDist, o.fast.totalOff - o.exact.totalOff);
        if (vsExact > worstVsExact) {
            worstVsExact = vsExact;
            worstShot = k;
        }
        within += vsExact <= 0.05;
        const double fastErr = std::hypot(o.fast.totalDist - o.reference.totalDist, o.fast.totalOff - o.reference.totalOff);
        const double exactErr = std::hypot(o.exact.totalDist - o.reference.totalDist, o.exact.totalOff - o.reference.totalOff);
        closer += fastErr <= exactErr;
        // Beyond 0.005 yd (ten times the reference's own error; about the
        // former reference's) the comparison says which is closer to the
        // truth, not to the reference.
        if (std::fmax(fastErr, exactErr) > 0.005) {
            ++resolved;
            closerResolved += fastErr <= exactErr;
        }
    }
    const std::size_t compared = fastTotal.size();
    std::printf("%zu shots, %zu completed in exact, %zu of them failed in fast or reference\n", count,
                completed, failedFast);
    std::printf("carry differs from exact: %zu; hop count differs: %zu\n", carryDiffers, hopsDiffer);
    std::printf("\n|difference from %s, yd|"
                " max | 99.9th | 99th | median |\n|---|---|---|---|---|\n", name);
    row("fast, carry", fastCarry);
    row("exact, carry", exactCarry);
    row("fast, total", fastTotal);
    row("exact, total", exactTotal);
    row("fast, offline", fastOff);
    row("exact, offline", exactOff);
    row("fast, roll", fastRoll);
    row("exact, roll", exactRoll);
    std::printf("\nfast within 0.01 yd of reference on carry and total: %zu of %zu (%.2f %%); "
                "hop count as reference: %zu (%.2f %%)\n",
                carryAndTotalWithin, compared,
                100.0 * static_cast<double>(carryAndTotalWithin) / static_cast<double>(compared),
                hopsAsReference, 100.0 * static_cast<double>(hopsAsReference) / static_cast<double>(compared));
    std::printf("of the %zu misses, %zu hop a different number of times than reference\n",
                compared - carryAndTotalWithin, missesWithOtherHops);
    std::printf("fast carry within 0.01 yd: %zu (%.2f %%); exact within 0.01 yd on carry and total: %zu (%.2f %%)\n",
                carryWithin, 100.0 * static_cast<double>(carryWithin) / static_cast<double>(compared),
                exactWithin, 100.0 * static_cast<double>(exactWithin) / static_cast<double>(compared));
    std::printf("\nfast within 0.05 yd of exact (rest point): %zu of %zu (%.2f %%), worst %.4f yd (shot %zu)\n",
                within, compared, 100.0 * static_cast<double>(within) / static_cast<double>(compared),
                worstVsExact, worstShot);
    std::printf("fast no farther from reference than exact (rest point): %zu of %zu (%.2f %%)\n", closer,
                compared, 100.0 * static_cast<double>(closer) / static_cast<double>(compared));
    std::printf("  of the shots where either is more than 0.005 yd from reference: %zu of %zu (%.2f %%)\n",
                closerResolved, resolved,
                100.0 * static_cast<double>(closerResolved) / static_cast<double>(resolved));
    // The shots where exact and reference part most: a discrete decision (a
    // hop or none, rest in the ground or not) rather than a drift.
    std::vector<std::size_t> byGap;
    for (std::size_t k = 0; k < count; ++k) {
        if (out[k].exact.k1 == 1.0 && out[k].reference.k1 == 1.0 && out[k].fast.k1 == 1.0) {
            byGap.push_back(k);
        }
    }
    std::sort(byGap.begin(), byGap.end(), [&](std::size_t a, std::size_t b) {
        return std::fabs(out[a].exact.totalDist - out[a].reference.totalDist) >
               std::fabs(out[b].exact.totalDist - out[b].reference.totalDist);
    });
    std::printf("\nlargest exact-reference gaps (total yd; hops exact/fast/reference):\n");
    for (std::size_t i = 0; i < std::min<std::size_t>(5, byGap.size()); ++i) {
        const std::size_t k = byGap[i];
        const Outcome& o = out[k];
        std::printf("  shot %zu: %.3f mph %.3f deg %.1f rpm back %.1f rpm side, surface %d: exact %.4f fast %.4f reference %.4f; hops %g/%g/%g\n",
                    k, shots[k].launch.ballSpeed, shots[k].launch.launchAngle, shots[k].launch.backSpin, shots[k].launch.sideSpin,
                    shots[k].surface, o.exact.totalDist, o.fast.totalDist, o.reference.totalDist,
                    o.exact.nHops, o.fast.nHops, o.reference.nHops);
    }
    std::printf("\nshots where fast misses the reference by more than 0.01 yd on carry or total (hops fast/reference):\n");
    for (std::size_t k = 0; k < count; ++k) {
        const Outcome& o = out[k];
        if (o.fast.k1 == 1.0 && o.reference.k1 == 1.0 &&
            !(std::fabs(o.fast.carryDist - o.reference.carryDist) <= 0.01 &&
              std::fabs(o.fast.totalDist - o.reference.totalDist) <= 0.01)) {
            std::printf("  shot %zu: %.3f mph %.3f deg %.1f rpm back %.1f rpm side, surface %d: carry fast %.4f reference %.4f, total fast %.4f reference %.4f; hops %g/%g\n",
                        k, shots[k].launch.ballSpeed, shots[k].launch.launchAngle, shots[k].launch.backSpin,
                        shots[k].launch.sideSpin, shots[k].surface, o.fast.carryDist, o.reference.carryDist,
                        o.fast.totalDist, o.reference.totalDist, o.fast.nHops, o.reference.nHops);
        }
    }
    std::printf("\nshots where fast and exact hop differently (hops exact/fast/reference):\n");
    for (std::size_t k = 0; k < count; ++k) {
        const Outcome& o = out[k];
        if (o.exact.k1 == 1.0 && o.fast.k1 == 1.0 && o.reference.k1 == 1.0 && o.exact.nHops != o.fast.nHops) {
            std::printf("  shot %zu: %.3f mph %.3f deg %.1f rpm back %.1f rpm side, surface %d: total exact %.4f fast %.4f reference %.4f; hops %g/%g/%g\n",
                        k, shots[k].launch.ballSpeed, shots[k].launch.launchAngle, shots[k].launch.backSpin,
                        shots[k].launch.sideSpin, shots[k].surface, o.exact.totalDist, o.fast.totalDist,
                        o.reference.totalDist, o.exact.nHops, o.fast.nHops, o.reference.nHops);
        }
    }
    const Drawn& w = shots[worstShot];
    std::printf("worst shot: %.3f mph, %.3f deg, %.1f rpm back, %.1f rpm side, surface %d\n",
                w.launch.ballSpeed, w.launch.launchAngle, w.launch.backSpin, w.launch.sideSpin, w.surface);
    return failedFast;
}

// Fast with its flights' and impacts' tolerances made finer, against the
// reference: what each of its two tolerances costs of the accuracy.
int fastTolerances(const Tables& tables, const std::vector<Drawn>& shots, unsigned threads)
{
    const Run reference = runWay(tables, shots, threads, {"reference", Precision::reference, {}});
    std::printf("| a | b | shots | carry and total within 0.01 yd | carry | hops equal | worst total (yd) |\n"
                "|---|---|---|---|---|---|---|\n");
    for (const double flights : {0.0, 5e-7, 3e-7, 1e-7}) {
        for (const double impacts : {0.0, 1e-6, 3e-7}) {
            char name[96];
            std::snprintf(name, sizeof name, "fast, flights %.0e, impacts %.0e", flights > 0.0 ? flights : 1e-6,
                          impacts > 0.0 ? impacts : 3e-6);
            const Run run = runWay(tables, shots, threads, {name, Precision::fast, {{0.0, impacts}, flights}});
            agreementRow("reference", name, agreement(reference, run));
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string dir = argc > 1 ? argv[1] : "data";
    const std::size_t count = argc > 2 ? std::strtoul(argv[2], nullptr, 10) : 2024;
    const unsigned threads = argc > 3 ? static_cast<unsigned>(std::strtoul(argv[3], nullptr, 10)) : 6;
    const unsigned seed = argc > 4 ? static_cast<unsigned>(std::strtoul(argv[4], nullptr, 10)) : 1;
    const std::string mode = argc > 5 ? argv[5] : "";

    const Tables tables(dir);
    const std::vector<int> surfaces = tables.surfaces();
    std::mt19937_64 rng(seed);
    const auto uniform = [&rng](double lo, double hi) {
        return std::uniform_real_distribution<double>(lo, hi)(rng);
    };
    std::vector<Drawn> shots(count);
    for (std::size_t k = 0; k < count; ++k) {
        shots[k].launch = {uniform(20.0, 190.0), uniform(0.0, 50.0), 0.0, uniform(500.0, 10000.0),
                           uniform(-2000.0, 2000.0)};
        shots[k].surface = surfaces[k % surfaces.size()];
    }

    if (mode == "converge") {
        return convergence(tables, shots, threads);
    }
    if (mode == "tolerances") {
        return fastTolerances(tables, shots, threads);
    }

    std::vector<Outcome> out(count);
    double seconds[4] = {0.0, 0.0, 0.0, 0.0};
    const Way order[3] = {{"exact", Precision::exact, {}}, {"fast", Precision::fast, {}},
                          {"reference", Precision::reference, {}}};
    for (int m = 0; m < 3; ++m) {
        Run run = runWay(tables, shots, threads, order[m]);
        seconds[m] = run.seconds;
        for (std::size_t k = 0; k < count; ++k) {
            (m == 0 ? out[k].exact : m == 1 ? out[k].fast : out[k].reference) = run.summaries[k];
            out[k].failure += run.failures[k];
        }
    }
    const Run formerRun = runWay(tables, shots, threads, formerReference);
    seconds[3] = formerRun.seconds;

    std::printf("time: exact %.2f s, fast %.2f s (%.3fx), reference %.2f s (%.2fx), former reference %.2f s (%.2fx) on %u threads\n",
                seconds[0], seconds[1], seconds[1] / seconds[0], seconds[2], seconds[2] / seconds[0],
                seconds[3], seconds[3] / seconds[0], threads);
    std::size_t failed = report(shots, out, "reference");
    std::vector<Outcome> former = out;
    for (std::size_t k = 0; k < count; ++k) {
        former[k].reference = formerRun.summaries[k];
        former[k].failure += formerRun.failures[k];
    }
    failed += report(shots, former, "the former reference (RK4 at h/8, the C entry point's flight tolerance)");
    return failed == 0 ? 0 : 1;
}
