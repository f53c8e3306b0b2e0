// The flights of the three clubs' shots alone: the launch flight (with the
// early stop at its settled landing, and integrated to 15 s), the first hop,
// and one evaluation of the equations of flight.
#include <benchmark/benchmark.h>

#include <string>

#include "flight/FlightRecord.h"
#include "flight/LookupAeroTable.h"
#include "flight/SettledLanding.h"
#include "flight/TrajectoryEqns.h"
#include "flight/awTrajectory.h"
#include "numeric/odeDP45.h"
#include "shotPhases.h"

namespace {

using namespace arcwell;
using bench::Club;

constexpr double metresToYards = 1.0936000000000001;

// Flight `index` of the club's shot (0: the launch), its storage and the
// table's checks kept from one flight to the next as a shot keeps them.
void BM_Flight(benchmark::State& state, const Club& club, std::size_t index, bool integrateToEnd)
{
    const bench::ShotPhases phases = bench::phasesOf(club);
    const bench::FlightStart& f = phases.flights.at(index);
    flight::AeroTableLookup tableX(bench::surfaces().aero);
    flight::FlightWorkspace workspace;
    workspace.integrateToEnd = integrateToEnd;
    flight::FlightRecord flt;
    for (auto _ : state) {
        flight::awTrajectory(f.kind, f.wRef, f.start, phases.rho, phases.mu, phases.g, tableX, flt,
                             workspace);
        // Through a const copy: GCC has miscompiled the read-write form of
        // DoNotOptimize on a double member.
        const double carry = flt.carry;
        benchmark::DoNotOptimize(carry);
    }

    // The integration once more, counting the evaluations of the equations
    // (the record takes the derivative at each sample from the integrator).
    const flight::FlightParameters p =
        flight::flightParameters(f.kind, f.wRef, phases.rho, phases.mu, phases.g);
    long evaluations = 0;
    const auto counted = [&](const flight::FlightState& y) {
        ++evaluations;
        return flight::TrajectoryEqns(y, p, tableX);
    };
    numeric::OdeSolution<12> ode;
    if (integrateToEnd) {
        numeric::odeDP45(counted, flight::flightState(f.start), flight::maxStep(f.kind), ode);
    } else {
        flight::SettledLanding settled(p, tableX);
        numeric::odeDP45(counted, flight::flightState(f.start), flight::maxStep(f.kind), ode,
                        settled);
    }
    state.counters["evals"] = static_cast<double>(evaluations);
    state.counters["samples"] = static_cast<double>(ode.size());
    state.counters["landingSample"] = flt.nPts;
    state.counters["carryYd"] = flt.carry * metresToYards;
}

void BM_TrajectoryEqns(benchmark::State& state, flight::FlightKind kind)
{
    const bench::ShotPhases phases = bench::phasesOf(bench::clubs[0]);
    const flight::FlightParameters p =
        flight::flightParameters(kind, {0.0, 0.0, 0.0}, phases.rho, phases.mu, phases.g);
    flight::AeroTableLookup lookup(bench::surfaces().aero);
    flight::FlightState y = flight::flightState(phases.flights[0].start);
    y[4] = 20.0;  // in the air
    for (auto _ : state) {
        benchmark::ClobberMemory();  // y may have changed: evaluate again
        const flight::FlightState dy = flight::TrajectoryEqns(y, p, lookup);
        benchmark::DoNotOptimize(dy);
    }
}

const int registered = [] {
    for (const Club& club : bench::clubs) {
        const std::string name = club.name;
        benchmark::RegisterBenchmark(("BM_LaunchFlight/" + name).c_str(), BM_Flight, club, 0, false)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("BM_LaunchFlight/" + name + "/fullIntegration").c_str(),
                                     BM_Flight, club, 0, true)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("BM_FirstHop/" + name).c_str(), BM_Flight, club, 1, false)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("BM_FirstHop/" + name + "/fullIntegration").c_str(),
                                     BM_Flight, club, 1, true)
            ->Unit(benchmark::kMicrosecond);
    }
    benchmark::RegisterBenchmark("BM_TrajectoryEqns/table", BM_TrajectoryEqns,
                                 flight::FlightKind::launch);
    benchmark::RegisterBenchmark("BM_TrajectoryEqns/constant", BM_TrajectoryEqns,
                                 flight::FlightKind::hop);
    return 0;
}();

}  // namespace
