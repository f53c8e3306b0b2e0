#include "roll/Roll.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <initializer_list>

#include "runtime/constants.h"
#include "runtime/nonFiniteMath.h"
#include "runtime/raise.h"

namespace arcwell::roll {

namespace {

constexpr double m = ballMass;
constexpr double R = ballRadius;
constexpr double I = ballInertia;
constexpr double R2 = 0.00045686326165696905;  // m², R² as the constant the model fixes
constexpr double me = 0.0641507205536404;      // kg, m + I/R²: the mass a rolling ball shows
constexpr double F0 = 0.1076627449423932;      // the rolling resistance force is F0/stimp
static_assert(R2 == R * R && me == m + I / R2);

using runtime::sign;

}  // namespace

void Roll(double V, double W, double mu, double stimp, double g, RollRecord& roll, int whole)
{
    if (stimp <= 0.0) {
        runtime::raiseOwnError("Roll: stimpR<=0 || stimpL<=0");
    }

    // A ball without motion or spin feels neither friction nor resistance.
    double Fr = 0.0;  // N, rolling resistance
    double Ff = 0.0;  // N, kinetic friction while the contact slides
    if (!(V == 0.0 && W == 0.0)) {
        Fr = F0 / stimp;
        Ff = std::fabs(g) * (mu * m);
    }

    // Sliding: friction opposes the slip of the contact point s0 and spins
    // the ball towards rolling; the slip closes at the rate k.
    const double s0 = V - R * W;
    const double sigmaV = sign(V);
    const double fs = sign(s0) * Ff;
    const double alpha = R * fs / I;
    const double a1 = (sigmaV * Fr + fs) / m;
    const double k = fs * R2 / I + a1;

    double ts = 0.0;  // s, end of sliding
    double t1 = 0.0;  // s, when the velocity would reach 0 while sliding
    if (k != 0.0) {
        ts = s0 / k;
        t1 = V / a1;
    }

    // With strong backspin the ball stops at t1 while it still slides, then
    // slides back until the slip closes, and rolls back to rest.
    const bool reverses = t1 > 0.0 && ts > t1;
    double V1, W1, X1, Theta1, a2;
    double VA = 0.0, WA = 0.0, XA = 0.0, ThetaA = 0.0, aA = 0.0, alphaA = 0.0;
    if (!reverses) {
        V1 = V - a1 * ts;
        W1 = alpha * ts + W;
        X1 = V * ts - a1 * (ts * ts) / 2.0;
        Theta1 = alpha * (ts * ts) / 2.0 + W * ts;
        a2 = sigmaV * -Fr / me;
    } else {
        VA = V - a1 * t1;
        WA = alpha * t1 + W;
        XA = V * t1 - a1 * (t1 * t1) / 2.0;
        ThetaA = alpha * (t1 * t1) / 2.0 + W * t1;
        const double sA = VA - R * WA;
        const double fA = sign(sA) * Ff;
        aA = (fA - Fr) / m;
        alphaA = R * fA / I;
        const double kA = fA * R2 / I + aA;
        const double delta = kA == 0.0 ? 0.0 : sA / kA;
        ts = t1 + delta;
        V1 = VA - aA * delta;
        W1 = alphaA * delta + WA;
        X1 = XA + VA * delta - aA * (delta * delta) / 2.0;
        Theta1 = ThetaA + WA * delta + alphaA * (delta * delta) / 2.0;
        a2 = Fr / me;
    }

    // Without rolling resistance the ball never stops rolling; the record then
    // holds the start and the end of sliding only.
    int n = 2;
    double tRoll = 0.0;
    double xRoll = 0.0;
    if (a2 != 0.0) {
        n = RollRecord::maxSamples;
        tRoll = -V1 / a2;
        xRoll = V1 * V1 * -0.5 / a2;
    }

    roll.nPts = n;
    roll.tSlide = ts;
    roll.xSlide = X1;
    roll.xdSlide = V1;
    roll.tydSlide = W1;
    roll.tRoll = tRoll;
    roll.xRoll = xRoll;

    // Every value is written once and nothing is cleared first: clearing the
    // 17 kB record cost a shot about as much as filling it.
    const int full = std::clamp(whole, 0, RollRecord::maxSamples);
    const double dt = (tRoll + ts) / (n - 1);
    for (int i = 0; i < n; ++i) {
        const double t = i * dt;
        double x, xd, xdd, ty, tyd, tydd;
        if (t > ts) {
            const double tau = t - ts;
            x = tau * tau * (a2 / 2.0) + (V1 * tau + X1);
            xd = tau * a2 + V1;
            xdd = a2;
            ty = tau * W1 + Theta1 + a2 / 2.0 / R * (tau * tau);
            tyd = tau * (a2 / R) + W1;
            tydd = a2 / R;
        } else if (reverses && t > t1) {
            const double tau = t - t1;
            x = XA + VA * tau - tau * tau * (aA / 2.0);
            xd = VA - tau * aA;
            xdd = -aA;
            ty = ThetaA + tau * WA + alphaA * (tau * tau) / 2.0;
            tyd = tau * alphaA + WA;
            tydd = alphaA;
        } else {
            x = t * V - a1 / 2.0 * (t * t);
            xd = V - a1 * t;
            xdd = -a1;
            ty = t * t * (alpha / 2.0) + t * W;
            tyd = t * alpha + W;
            tydd = alpha;
        }
        const auto at = static_cast<std::size_t>(i);
        roll.t[at] = t;
        roll.x[at] = x;
        if (i < full) {
            roll.xd[at] = xd;
            roll.xdd[at] = xdd;
            roll.ty[at] = ty;
            roll.tyd[at] = tyd;
            roll.tydd[at] = tydd;
            roll.spd[at] = std::fabs(xd);
            roll.spn[at] = std::fabs(tyd);
        }
    }

    // The roll frame's motion is along x and its spin about y: the other
    // components are zero, and so is every row after the last sample.
    using Row = RollRecord::Row RollRecord::*;
    const auto zero = [&roll](std::initializer_list<Row> rows, int from, int to) {
        for (const Row row : rows) {
            std::fill((roll.*row).begin() + from, (roll.*row).begin() + std::max(from, to), 0.0);
        }
    };
    zero({&RollRecord::y, &RollRecord::z}, 0, RollRecord::maxSamples);
    zero({&RollRecord::t, &RollRecord::x}, n, RollRecord::maxSamples);
    zero({&RollRecord::yd, &RollRecord::zd, &RollRecord::ydd, &RollRecord::zdd, &RollRecord::tx,
          &RollRecord::tz, &RollRecord::txd, &RollRecord::tzd, &RollRecord::txdd, &RollRecord::tzdd},
         0, full);
    zero({&RollRecord::xd, &RollRecord::xdd, &RollRecord::ty, &RollRecord::tyd, &RollRecord::tydd,
          &RollRecord::spd, &RollRecord::spn},
         n, full);
}

}  // namespace arcwell::roll
