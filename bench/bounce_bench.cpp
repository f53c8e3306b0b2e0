// The impacts of the three clubs' shots alone: the first impact as the shot
// computes it (its last sample only) and with the whole record of the
// contact, and one evaluation of the soil model.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "bounce/Rebound.h"
#include "bounce/ReboundEqns.h"
#include "bounce/ReboundAtPrecision.h"
#include "bounce/ReboundLastSample.h"
#include "bounce/StickSlipEqns.h"
#include "bounce/reboundSetup.h"
#include "numeric/quadrantAngle.h"
#include "shotPhases.h"

namespace {

using namespace arcwell;
using bench::Club;

void BM_FirstImpact(benchmark::State& state, const Club& club)
{
    const bench::ImpactStart i = bench::phasesOf(club).impacts.at(0);
    for (auto _ : state) {
        const bounce::ReboundLast last =
            bounce::ReboundLastSample(i.vx, i.vy, i.wz, bench::surfaces().ground);
        benchmark::DoNotOptimize(last);
    }
    const bounce::ReboundLast last =
        bounce::ReboundLastSample(i.vx, i.vy, i.wz, bench::surfaces().ground);
    state.counters["steps"] = last.nPts - 1;
    state.counters["rebound"] = -last.yd / i.vy;
}

// The record kept from impact to impact.
void BM_FirstImpactRecord(benchmark::State& state, const Club& club)
{
    const bench::ImpactStart i = bench::phasesOf(club).impacts.at(0);
    bounce::BounceRecord r;
    for (auto _ : state) {
        bounce::Rebound(i.vx, i.vy, i.wz, bench::surfaces().ground, r);
        benchmark::DoNotOptimize(r);
    }
    state.counters["depth_mm"] = 1e3 * *std::max_element(r.y.begin(), r.y.end());
}

// A fresh record every time: the cost of growing the buffers.
void BM_FirstImpactFreshRecord(benchmark::State& state, const Club& club)
{
    const bench::ImpactStart i = bench::phasesOf(club).impacts.at(0);
    for (auto _ : state) {
        bounce::BounceRecord r;
        bounce::Rebound(i.vx, i.vy, i.wz, bench::surfaces().ground, r);
        benchmark::DoNotOptimize(r);
    }
}

// Every impact of the shot.
void BM_AllImpacts(benchmark::State& state, const Club& club)
{
    const bench::ShotPhases phases = bench::phasesOf(club);
    double steps = 0.0;
    for (auto _ : state) {
        steps = 0.0;
        for (const bench::ImpactStart& i : phases.impacts) {
            const bounce::ReboundLast last =
                bounce::ReboundLastSample(i.vx, i.vy, i.wz, bench::surfaces().ground);
            steps += last.nPts - 1;
        }
        const double total = steps;
        benchmark::DoNotOptimize(total);
    }
    state.counters["impacts"] = static_cast<double>(phases.impacts.size());
    state.counters["steps"] = steps;
}

// Every impact of the shot at each precision; steps are the integrator's
// accepted steps (and, for fast, its switches of regime).
void BM_AllImpactsAtPrecision(benchmark::State& state, const Club& club,
                              bounce::ImpactPrecision precision)
{
    const bench::ShotPhases phases = bench::phasesOf(club);
    double steps = 0.0;
    for (auto _ : state) {
        steps = 0.0;
        for (const bench::ImpactStart& i : phases.impacts) {
            const bounce::ReboundLast last =
                bounce::ReboundAtPrecision(i.vx, i.vy, i.wz, bench::surfaces().ground, precision);
            steps += last.nPts - 1;
        }
        const double total = steps;
        benchmark::DoNotOptimize(total);
    }
    state.counters["steps"] = steps;
}

// 3 mm deep in the layer, the state of a drive's first landing.
struct SoilPoint {
    bounce::ReboundParameters p;
    bounce::ReboundState s;
};

SoilPoint driveLandingInTheLayer()
{
    const bench::ImpactStart i = bench::phasesOf(bench::clubs[0]).impacts.at(0);
    const tables::GroundRow& g = bench::surfaces().ground;
    return {bounce::detail::reboundParameters(i.vy, g),
            {0.0, i.vx, 0.003, i.vy * 0.5, 0.0, i.wz, 0.0, 0.0}};
}

void BM_ReboundEqns(benchmark::State& state)
{
    const auto [p, s] = driveLandingInTheLayer();
    for (auto _ : state) {
        benchmark::ClobberMemory();
        const bounce::ReboundRates rates = bounce::ReboundEqns(s, p);
        benchmark::DoNotOptimize(rates);
    }
}
BENCHMARK(BM_ReboundEqns);

// The same state through the soil model of the fast impacts, sliding.
void BM_StickSlipEqns(benchmark::State& state)
{
    const auto [p, s] = driveLandingInTheLayer();
    for (auto _ : state) {
        benchmark::ClobberMemory();
        const bounce::StickSlipRates rates =
            bounce::StickSlipEqns(s, p, bounce::FrictionRegime::sliding, 1.0);
        benchmark::DoNotOptimize(rates);
    }
}
BENCHMARK(BM_StickSlipEqns);

// The segment angle of the soil model at a depth of 3 mm in a ball of
// radius 21.3 mm: the library's atan2 against the first-quadrant form the
// fast impacts use.
template <double (*angle)(double, double)>
void BM_SegmentAngle(benchmark::State& state)
{
    double q = 1.0 - 0.003 / 0.02134;
    for (auto _ : state) {
        benchmark::DoNotOptimize(q);
        const double r = std::sqrt(1.0 - q * q);
        benchmark::DoNotOptimize(angle(r, q));
    }
}
double libraryAtan2(double y, double x) { return std::atan2(y, x); }
BENCHMARK(BM_SegmentAngle<libraryAtan2>)->Name("BM_SegmentAngle/atan2");
BENCHMARK(BM_SegmentAngle<numeric::quadrantAngle>)->Name("BM_SegmentAngle/quadrantAngle");

const int registered = [] {
    for (const Club& club : bench::clubs) {
        const std::string name = club.name;
        benchmark::RegisterBenchmark(("BM_FirstImpact/" + name).c_str(), BM_FirstImpact, club)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("BM_FirstImpactRecord/" + name).c_str(),
                                     BM_FirstImpactRecord, club)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("BM_FirstImpactFreshRecord/" + name).c_str(),
                                     BM_FirstImpactFreshRecord, club)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("BM_AllImpacts/" + name).c_str(), BM_AllImpacts, club)
            ->Unit(benchmark::kMicrosecond);
        for (const auto& [label, precision] :
             {std::pair{"exact", bounce::ImpactPrecision::exact},
              std::pair{"fast", bounce::ImpactPrecision::fast},
              std::pair{"reference", bounce::ImpactPrecision::reference}}) {
            benchmark::RegisterBenchmark(("BM_AllImpactsAtPrecision/" + name + "/" + label).c_str(),
                                         BM_AllImpactsAtPrecision, club, precision)
                ->Unit(benchmark::kMicrosecond);
        }
    }
    return 0;
}();

}  // namespace
