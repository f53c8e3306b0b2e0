#include "flight/awTrajectory.h"

#include <cmath>
#include <cstddef>
#include <cstdint>

#include "flight/ClipTrajectory.h"
#include "flight/GetClCdCm.h"
#include "flight/LookupAeroTable.h"
#include "flight/SettledLanding.h"
#include "runtime/constants.h"
#include "runtime/raise.h"
#include "tables/gridExtremes.h"

namespace arcwell::flight {
namespace {

constexpr double aeroAngle = 1.5707963267948966;  // rad: every flight uses tableX

// Integrates from the start state and records every sample with the
// quantities derived from it, worked out again from the state; the derivative
// at each sample is the one the integrator evaluated there.
void SolveTrajectory(const FlightParameters& p, AeroTableLookup& tableX, const FlightState& y0,
                     double hmax, FlightRecord& flt, FlightWorkspace& workspace)
{
    numeric::OdeSolution<12>& ode = workspace.ode;
    const auto F = [&p, &tableX](const FlightState& y) { return TrajectoryEqns(y, p, tableX); };
    numeric::OdeOutcome outcome = numeric::OdeOutcome::reachedEnd;
    if (workspace.integrateToEnd) {
        outcome = numeric::odeDP45(F, y0, hmax, ode);
        workspace.stoppedEarly = false;
    } else {
        SettledLanding settled(p, tableX);
        outcome = numeric::odeDP45(F, y0, hmax, ode, settled);
        workspace.stoppedEarly = settled.settled();
    }
    // A step too small ends the flight with the samples so far, as the
    // integrator's contract has it; only running out of steps is a failure.
    if (outcome == numeric::OdeOutcome::stepLimit) {
        runtime::raiseStepLimit("flight integration", numeric::dp45Settings::maxSteps,
                                {"awTrajectory", __LINE__});
    }

    const std::size_t n = ode.size();
    flt.nPts = static_cast<std::int32_t>(n);
    for (const FlightRecord::Array array : FlightRecord::arrays) {
        (flt.*array).assign(n, 0.0);
    }
    flt.aeroAngle = aeroAngle;
    flt.zMax = 0.0;
    flt.carry = 0.0;

    const double r = p.r;
    for (std::size_t i = 0; i < n; ++i) {
        const FlightState& y = ode.y[i];
        flt.t[i] = ode.t[i];
        flt.x[i] = y[0];
        flt.y[i] = y[2];
        flt.z[i] = y[4];
        flt.xd[i] = y[1];
        flt.yd[i] = y[3];
        flt.zd[i] = y[5];

        const FlightState& yd = ode.f[i];
        flt.xdd[i] = yd[1];
        flt.ydd[i] = yd[3];
        flt.zdd[i] = yd[5];
        flt.txdd[i] = yd[7];
        flt.tydd[i] = yd[9];
        flt.tzdd[i] = yd[11];

        flt.tx[i] = y[6];
        flt.ty[i] = y[8];
        flt.tz[i] = y[10];
        flt.txd[i] = y[7];
        flt.tyd[i] = y[9];
        flt.tzd[i] = y[11];

        flt.spd[i] = norm({y[1], y[3], y[5]});
        const Vec3 w = p.wind.at(y[4]);
        const double spdRel = norm({y[1] - w[0], y[3] - w[1], y[5] - w[2]});
        flt.spdRel[i] = spdRel;
        const double spn = norm({y[7], y[9], y[11]});
        flt.spn[i] = spn;

        const AeroCoefficients c = GetClCdCm(p.aeroModel, tableX, p.clConst, p.cdConst, p.cmConst,
                                             p.rho, p.mu, r, spdRel, spn);
        flt.cl[i] = c.cl;
        flt.cd[i] = c.cd;
        flt.cm[i] = c.cm;
        flt.srp[i] = spdRel > 0.0 ? spn * r / spdRel : 0.0;
        flt.re[i] = p.mu > 0.0 ? (p.rho + p.rho) * r * spdRel / p.mu : 0.0;
    }
}

}  // namespace

FlightParameters flightParameters(FlightKind kind, const Vec3& wRef, double rho, double mu,
                                  double g)
{
    FlightParameters p;
    p.aeroModel = kind == FlightKind::launch ? AeroModel::table : AeroModel::constant;
    p.clConst = hopCl;
    p.cdConst = hopCd;
    p.cmConst = hopCm;
    p.rho = rho;
    p.mu = mu;
    p.g = g;
    p.r = ballRadius;
    p.m = ballMass;
    p.I = ballInertia;
    p.wind = WindProfile(windRefHeight, wRef);
    return p;
}

double maxStep(FlightKind kind) { return kind == FlightKind::launch ? maxLaunchStep : maxHopStep; }

FlightState flightState(const std::array<double, 12>& start)
{
    return {start[0], start[3], start[1], start[4],  start[2], start[5],
            start[6], start[9], start[7], start[10], start[8], start[11]};
}

void awTrajectory(FlightKind kind, const Vec3& wRef, const std::array<double, 12>& start,
                  double rho, double mu, double g, const tables::AeroTable& tableX,
                  FlightRecord& flt, FlightWorkspace& workspace)
{
    AeroTableLookup lookup(tableX);
    awTrajectory(kind, wRef, start, rho, mu, g, lookup, flt, workspace);
}

void awTrajectory(FlightKind kind, const Vec3& wRef, const std::array<double, 12>& start,
                  double rho, double mu, double g, AeroTableLookup& tableX, FlightRecord& flt,
                  FlightWorkspace& workspace)
{
    const FlightParameters p = flightParameters(kind, wRef, rho, mu, g);
    SolveTrajectory(p, tableX, flightState(start), maxStep(kind), flt, workspace);
    ClipTrajectory(flt);
    flt.zMax = tables::VectorMax(flt.z);
    const double x = flt.x[static_cast<std::size_t>(flt.nPts - 1)];
    const double y = flt.y[static_cast<std::size_t>(flt.nPts - 1)];
    flt.carry = std::sqrt(x * x + y * y);
}

void awTrajectory(FlightKind kind, const Vec3& wRef, const std::array<double, 12>& start,
                  double rho, double mu, double g, const tables::AeroTable& tableX,
                  FlightRecord& flt)
{
    FlightWorkspace workspace;
    awTrajectory(kind, wRef, start, rho, mu, g, tableX, flt, workspace);
}

}  // namespace arcwell::flight
