#include "bounce/Rebound.h"

#include <cmath>

#include "bounce/ReboundEqns.h"
#include "bounce/ReboundStop.h"
#include "runtime/nonFiniteMath.h"

namespace arcwell::bounce {

namespace {

constexpr double ballRadius = 0.02137435991221653;        // m
constexpr double inertiaPerMass = 0.00018128640392026568;  // m², I/m of the ball

constexpr double step = 1e-05;        // s; fixed, a contact lasts a few ms
constexpr double halfStep = 5e-06;    // s
constexpr double sixthStep = 1.6666666666666669e-06;  // s
constexpr std::size_t initialCapacity = 100;  // samples

constexpr double minSpeed = 0.1;                    // m/s
constexpr double minAngle = 0.0017453292519943296;  // rad, 0.1°

void clearTo(BounceRecord& rbnd, std::size_t samples)
{
    for (const auto array : BounceRecord::arrays) {
        (rbnd.*array).clear();
        (rbnd.*array).reserve(samples);
    }
}

// Too slow, too grazing or already leaving: the ground is not worth a contact,
// the velocity is mirrored at the ground plane and the spin kept.
void mirror(double vx, double vy, double wz, BounceRecord& rbnd)
{
    clearTo(rbnd, 1);
    rbnd.nPts = 1.0;
    rbnd.t.push_back(0.0);
    rbnd.x.push_back(0.0);
    rbnd.y.push_back(0.0);
    rbnd.xd.push_back(vx);
    rbnd.yd.push_back(-vy);
    rbnd.xdd.push_back(0.0);
    rbnd.ydd.push_back(0.0);
    rbnd.tz.push_back(0.0);
    rbnd.tzd.push_back(wz);
    rbnd.tzdd.push_back(0.0);
    rbnd.spd.push_back(std::sqrt(vx * vx + vy * vy));
    rbnd.ang.push_back(runtime::rt_atan2d_snf(-vy, vx));
    rbnd.fx.push_back(0.0);
    rbnd.fy.push_back(0.0);
}

void store(BounceRecord& rbnd, double t, const ReboundState& s)
{
    rbnd.t.push_back(t);
    rbnd.x.push_back(s[0]);
    rbnd.xd.push_back(s[1]);
    rbnd.y.push_back(s[2]);
    rbnd.yd.push_back(s[3]);
    rbnd.tz.push_back(s[4]);
    rbnd.tzd.push_back(s[5]);
}

// Fixed-step classical Runge-Kutta from s0 until the ball is out of the ground,
// at rest in it, or tmax has passed. The times and the first six state elements
// of every step go straight into the record; the force integrals are carried
// in the running state only, as nothing reads them afterwards.
void odeRK4(const ReboundState& s0, double tmax, const ReboundParameters& p, BounceRecord& rbnd)
{
    double t = 0.0;
    ReboundState s = s0;
    store(rbnd, t, s);
    if (!(tmax >= 0.0)) {
        return;
    }
    bool atRest = false;
    ReboundState stage;
    for (;;) {
        if (ReboundStop(s) || atRest) {
            return;
        }
        const ReboundState k1 = ReboundEqns(s, p).d;
        for (std::size_t i = 0; i < s.size(); ++i) {
            stage[i] = s[i] + halfStep * k1[i];
        }
        const ReboundState k2 = ReboundEqns(stage, p).d;
        for (std::size_t i = 0; i < s.size(); ++i) {
            stage[i] = s[i] + halfStep * k2[i];
        }
        const ReboundState k3 = ReboundEqns(stage, p).d;
        for (std::size_t i = 0; i < s.size(); ++i) {
            stage[i] = s[i] + step * k3[i];
        }
        const ReboundRates last = ReboundEqns(stage, p);
        const ReboundState& k4 = last.d;
        for (std::size_t i = 0; i < s.size(); ++i) {
            s[i] = s[i] + sixthStep * (2.0 * k2[i] + k1[i] + 2.0 * k3[i] + k4[i]);
        }
        atRest = last.atRest;
        t += step;  // summed step by step, not counted, so every sample time is reproducible
        store(rbnd, t, s);
        if (t > tmax) {
            return;
        }
    }
}

}  // namespace

void Rebound(double vx, double vy, double wz, const tables::GroundRow& ground, BounceRecord& rbnd)
{
    if (vy < 0.0 || std::sqrt(vx * vx + vy * vy) < minSpeed ||
        runtime::rt_atan2d_snf(vy, vx) < minAngle) {
        mirror(vx, vy, wz, rbnd);
        return;
    }

    const ReboundParameters p{ballRadius, inertiaPerMass, ground.mu, ground.c1, ground.c2,
                              ground.c3,  ground.len,     ground.xisofac, vy};
    // The time to sink through radius and layer at a hundredth of the impact
    // speed, plus at the full speed: a contact that ends on its own is over
    // long before, so this bounds only contacts that creep.
    const double tmax = (ballRadius + ground.len) / (0.01 * vy) + (ballRadius + ground.len) / vy;

    clearTo(rbnd, initialCapacity);
    odeRK4({0.0, vx, 0.0, vy, 0.0, wz, 0.0, 0.0}, tmax, p, rbnd);

    const std::size_t samples = rbnd.t.size();
    rbnd.nPts = static_cast<double>(samples);
    for (const auto array : {&BounceRecord::xdd, &BounceRecord::ydd, &BounceRecord::tzdd,
                             &BounceRecord::spd, &BounceRecord::ang, &BounceRecord::fx,
                             &BounceRecord::fy}) {
        (rbnd.*array).resize(samples);
    }
    for (std::size_t i = 0; i < samples; ++i) {
        const ReboundState s = {rbnd.x[i], rbnd.xd[i], rbnd.y[i], rbnd.yd[i],
                                rbnd.tz[i], rbnd.tzd[i], 0.0, 0.0};
        const ReboundRates rates = ReboundEqns(s, p);
        if (rates.atRest) {
            // A ball at rest in the ground leaves with no velocity and no spin.
            rbnd.xd[i] = 0.0;
            rbnd.yd[i] = 0.0;
            rbnd.xdd[i] = 0.0;
            rbnd.ydd[i] = 0.0;
            rbnd.tzd[i] = 0.0;
            rbnd.tzdd[i] = 0.0;
            rbnd.spd[i] = 0.0;
            rbnd.ang[i] = 0.0;
            rbnd.fx[i] = 0.0;
            rbnd.fy[i] = 0.0;
            continue;
        }
        rbnd.xdd[i] = rates.d[1];
        rbnd.ydd[i] = rates.d[3];
        rbnd.tzdd[i] = rates.d[5];
        rbnd.spd[i] = std::sqrt(s[1] * s[1] + s[3] * s[3]);
        rbnd.ang[i] = runtime::rt_atan2d_snf(s[3], s[1]);
        rbnd.fx[i] = rates.d[6];
        rbnd.fy[i] = rates.d[7];
    }
}

}  // namespace arcwell::bounce
