// The accuracy of the impact precisions over random shots on a data
// directory's tables: for each shot the totals, offline distances and roll of
// the exact and fast precisions against the reference, and how often fast
// stays within 0.05 yd of exact and is no farther from the reference than
// exact is. Deterministic for a given seed and count; the shots run on
// threads, each with its own Simulator.
//
//   precision_study [data directory] [shots] [threads] [seed]
//   precision_study data 2024 6 1
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <thread>
#include <vector>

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

}  // namespace

int main(int argc, char** argv)
{
    const std::string dir = argc > 1 ? argv[1] : "data";
    const std::size_t count = argc > 2 ? std::strtoul(argv[2], nullptr, 10) : 2024;
    const unsigned threads = argc > 3 ? static_cast<unsigned>(std::strtoul(argv[3], nullptr, 10)) : 6;
    const unsigned seed = argc > 4 ? static_cast<unsigned>(std::strtoul(argv[4], nullptr, 10)) : 1;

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

    std::vector<Outcome> out(count);
    double seconds[3] = {0.0, 0.0, 0.0};
    const Precision order[3] = {Precision::exact, Precision::fast, Precision::reference};
    for (int m = 0; m < 3; ++m) {
        const auto start = std::chrono::steady_clock::now();
        std::vector<std::thread> pool;
        for (unsigned w = 0; w < threads; ++w) {
            pool.emplace_back([&, w, m] {
                Simulator simulator(tables);
                for (std::size_t k = w; k < count; k += threads) {
                    Conditions c;
                    c.surface = shots[k].surface;
                    c.precision = order[m];
                    Summary* slot = m == 0 ? &out[k].exact : m == 1 ? &out[k].fast : &out[k].reference;
                    try {
                        *slot = simulator.simulate(shots[k].launch, c).summary;
                    } catch (const Error& e) {
                        slot->k1 = NAN;
                        out[k].failure += e.what();
                    }
                }
            });
        }
        for (std::thread& t : pool) {
            t.join();
        }
        seconds[m] = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }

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
            std::printf("shot %zu: %s\n", k, o.failure.c_str());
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
        // Beyond the reference's own error (about 0.005 yd at its step) the
        // comparison says which is closer to the truth, not to the reference.
        if (std::fmax(fastErr, exactErr) > 0.005) {
            ++resolved;
            closerResolved += fastErr <= exactErr;
        }
    }
    const std::size_t compared = fastTotal.size();
    std::printf("%zu shots, %zu completed in exact, %zu of them failed in fast or reference\n", count,
                completed, failedFast);
    std::printf("carry differs from exact: %zu; hop count differs: %zu\n", carryDiffers, hopsDiffer);
    std::printf("time: exact %.2f s, fast %.2f s (%.3fx), reference %.2f s (%.2fx) on %u threads\n",
                seconds[0], seconds[1], seconds[1] / seconds[0], seconds[2], seconds[2] / seconds[0],
                threads);
    std::printf("\n|difference from reference, yd| max | 99.9th | 99th | median |\n|---|---|---|---|---|\n");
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
    return failedFast == 0 ? 0 : 1;
}
