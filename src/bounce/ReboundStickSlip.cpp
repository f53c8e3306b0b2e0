#include "bounce/ReboundStickSlip.h"

#include <algorithm>
#include <cmath>

#include "bounce/ReboundEqns.h"
#include "bounce/ReboundStop.h"
#include "bounce/reboundSetup.h"
#include "numeric/odeDP45.h"
#include "runtime/raise.h"

namespace arcwell::bounce {

namespace {

// Of the state only what the forces depend on and what the impact hands on:
// xd, y, yd, tzd. The displacement, the rotation angle and the force integrals
// feed back into nothing, so they are neither integrated nor in the error.
using Motion = numeric::OdeState<4>;
using Stages = numeric::detail::Stages<4>;

ReboundState full(const Motion& m) { return {0.0, m[0], m[1], m[2], 0.0, m[3], 0.0, 0.0}; }

Motion motionRates(const ReboundState& d) { return {d[1], d[2], d[3], d[5]}; }

// The cubic Hermite interpolant of a step at theta in [0, 1]: third order,
// enough to find where an event falls; the state there comes from a step of
// its own.
Motion hermite(const Motion& y0, const Motion& f0, const Motion& y1, const Motion& f1, double h,
               double theta)
{
    const double t2 = theta * theta;
    const double t3 = t2 * theta;
    const double h00 = 2.0 * t3 - 3.0 * t2 + 1.0;
    const double h10 = t3 - 2.0 * t2 + theta;
    const double h01 = -2.0 * t3 + 3.0 * t2;
    const double h11 = t3 - t2;
    Motion y;
    for (std::size_t i = 0; i < y.size(); ++i) {
        y[i] = h00 * y0[i] + h10 * h * f0[i] + h01 * y1[i] + h11 * h * f1[i];
    }
    return y;
}

// The derivative the integrator calls, under the friction regime in force,
// keeping the soil model's last answer for the tests that follow a step; and
// the rules for leaving a regime and choosing the next.
class Contact {
public:
    explicit Contact(const ReboundParameters& p) : p_(p) {}

    Motion operator()(const Motion& s)
    {
        StickSlipEqns(full(s), p_, regime_, sigma_, last_);
        return motionRates(last_.d);
    }

    StickSlipRates rates(const Motion& s) const { return StickSlipEqns(full(s), p_, regime_, sigma_); }

    // Whether the regime no longer holds at s, or the soil force has turned
    // from pushing to pulling (or back), which turns the tangent by a right
    // angle and with it the slip.
    bool switches(const StickSlipRates& r, bool pushing) const
    {
        if (r.pushing != pushing) {
            return true;
        }
        return regime_ == FrictionRegime::sticking ? !r.canStick : sigma_ * r.slip < 0.0;
    }

    // How far s is from the switch, in the units of the quantity nearest to
    // it: negative exactly where switches() holds, continuous in between.
    double margin(const StickSlipRates& r, bool pushing) const
    {
        const double turn = pushing ? -r.normal : r.normal;
        const double hold =
            regime_ == FrictionRegime::sticking ? r.limit - std::fabs(r.needed) : sigma_ * r.slip;
        return std::fmin(turn, hold);
    }

    // The regime at a state where the slip is zero: sticking if the friction
    // that holds it is within reach, else sliding the way that friction pulls.
    void chooseAtZeroSlip(const Motion& s)
    {
        regime_ = FrictionRegime::sticking;
        const StickSlipRates r = rates(s);
        if (!r.canStick) {
            regime_ = FrictionRegime::sliding;
            sigma_ = r.needed < 0.0 ? -1.0 : 1.0;
        }
    }

    void slide(double sigma)
    {
        regime_ = FrictionRegime::sliding;
        sigma_ = sigma;
    }

    FrictionRegime regime() const { return regime_; }
    double sigma() const { return sigma_; }
    const StickSlipRates& last() const { return last_; }

private:
    ReboundParameters p_;
    FrictionRegime regime_ = FrictionRegime::sliding;
    double sigma_ = 1.0;
    StickSlipRates last_;
};

double signOf(double a) { return a < 0.0 ? -1.0 : 1.0; }

}  // namespace

ReboundLast ReboundStickSlip(double vx, double vy, double wz, const tables::GroundRow& ground,
                             std::vector<StickSlipSample>* trace, double tolerance)
{
    if (detail::noContact(vx, vy)) {
        return {1.0, vx, -vy, wz};
    }
    const ReboundParameters p = detail::reboundParameters(vy, ground);
    const double tmax = detail::contactTimeLimit(vy, ground);
    Motion s{vx, 0.0, vy, wz};
    double t = 0.0;
    std::size_t samples = 1;

    const auto finish = [&]() -> ReboundLast {
        const double n = static_cast<double>(samples);
        if (ReboundEqns(full(s), p).atRest) {
            return {n, 0.0, 0.0, 0.0};
        }
        return {n, s[0], s[2], s[3]};
    };
    if (!(tmax >= 0.0)) {
        return finish();
    }

    // On the surface the tangent is (-1, 0): the slip is R·wz - vx.
    Contact contact(p);
    const double slip0 = p.R * wz - vx;
    if (slip0 == 0.0) {
        contact.chooseAtZeroSlip(s);
    } else {
        contact.slide(signOf(slip0));
    }
    const auto record = [&]() {
        if (trace != nullptr) {
            trace->push_back({t, full(s), contact.regime(), contact.rates(s)});
        }
    };
    record();

    Stages f;
    f[0] = contact(s);
    StickSlipRates startRates = contact.last();
    bool pushing = contact.last().pushing;
    double h = stickSlip::firstStep;
    Motion snew;
    bool retried = false;
    // Switches in a row located within the minimum step of where they were
    // looked for. A few are the way through a switch; a hundred are a point
    // where the slip and its rate are both zero under the regime chosen, at
    // which the same choice would otherwise repeat to the step limit (seen
    // once in 16,000 random shots at the reference's tolerance). Going
    // through it at two in a row moved fast's rest points by up to 0.08 yd.
    std::size_t stalls = 0;
    for (std::size_t attempts = 1;; ++attempts) {
        if (attempts > stickSlip::maximumSteps) {
            runtime::raiseOwnError("Rebound: the impact did not end within the step limit.");
        }
        h = std::fmin(h, tmax - t);
        numeric::detail::attemptStep(contact, s, h, f, snew);
        const double err = numeric::detail::errorNorm(f, s, snew, h);
        if (!(err <= tolerance) && h > stickSlip::minimumStep) {
            const double shrink = std::isnan(err) ? 0.1 : 0.9 * std::pow(tolerance / err, 0.2);
            h = std::fmax(stickSlip::minimumStep, h * std::fmax(0.1, shrink));
            retried = true;
            continue;
        }
        // A step that needed a retry does not grow the next: the error
        // estimate has just proved optimistic there.
        const double grow =
            retried ? 1.0
            : err > 0.0 ? std::fmin(5.0, std::fmax(0.2, 0.9 * std::pow(tolerance / err, 0.2)))
                        : 5.0;
        retried = false;
        const StickSlipRates end = contact.last();

        // A ball that has left the ground moves on force-free: the end of the
        // step holds its exit velocity and spin, whatever happened on the way.
        const bool inContact = !ReboundStop(full(snew)) && !end.deep;
        bool switched = inContact && contact.switches(end, pushing);
        if (inContact && !switched && contact.regime() == FrictionRegime::sliding &&
            h > stickSlip::minimumStep) {
            // A slip heading for zero that the step's end shows still on its
            // side: where the step reaches well past the zero of the slip's
            // tangent at the start, the slip may have crossed and come back
            // in between, which neither the ends' values and rates nor their
            // cubic show (a low iron into the rough came out 7 % short of its
            // spin). The step is taken again to just past that zero, where its
            // end tells; a grip that cannot hold is where this happens.
            const double v0 = contact.sigma() * startRates.slip;
            const double rate0 = contact.sigma() * startRates.slipRate;
            const double reach = rate0 < 0.0 ? v0 / -rate0 : h;  // s
            if (!startRates.canStick && reach < 0.5 * h) {
                h = std::fmax(stickSlip::minimumStep, 1.1 * reach);
                retried = true;
                continue;
            }
        }
        double hi = 1.0;
        double ghi = contact.margin(end, pushing);
        if (inContact && !switched && contact.regime() == FrictionRegime::sliding) {
            // A slip that touches zero and turns back within one step is
            // seen at neither end: its cubic from the values and rates at the
            // two ends shows the dip, the soil model confirms it.
            const double sg = contact.sigma();
            const double v0 = sg * startRates.slip;
            const double r0 = sg * h * startRates.slipRate;
            const double v1 = sg * end.slip;
            const double r1 = sg * h * end.slipRate;
            for (int k = 1; k < 8 && !switched; ++k) {
                const double th = 0.125 * k;
                const double t2 = th * th;
                const double t3 = t2 * th;
                const double v = (2.0 * t3 - 3.0 * t2 + 1.0) * v0 + (t3 - 2.0 * t2 + th) * r0 +
                                 (-2.0 * t3 + 3.0 * t2) * v1 + (t3 - t2) * r1;
                if (v < 0.0) {
                    const StickSlipRates r = contact.rates(hermite(s, f[0], snew, f[6], h, th));
                    if (contact.switches(r, pushing)) {
                        switched = true;
                        hi = th;
                        ghi = contact.margin(r, pushing);
                    }
                }
            }
        }
        if (switched && stalls >= 100) {
            switched = false;  // through the point with the regime held, a step at a time
        }
        if (switched) {
            // The first point of the step where the switch holds, on the
            // interpolant: regula falsi with the Illinois halving while the
            // margin brackets it, halving the interval where it does not;
            // then a step of its own onto that point.
            double lo = 0.0;
            double glo = contact.margin(startRates, pushing);
            int kept = 0;  // which end stayed last time: -1 lo, +1 hi
            for (int k = 0; k < 40 && hi - lo > 1e-6; ++k) {
                double mid = 0.5 * (lo + hi);
                if (glo > 0.0 && ghi < 0.0 && std::isfinite(ghi) && std::isfinite(glo)) {
                    mid = (lo * ghi - hi * glo) / (ghi - glo);
                    mid = std::fmin(hi - 1e-3 * (hi - lo), std::fmax(lo + 1e-3 * (hi - lo), mid));
                }
                const StickSlipRates r = contact.rates(hermite(s, f[0], snew, f[6], h, mid));
                if (contact.switches(r, pushing)) {
                    hi = mid;
                    ghi = contact.margin(r, pushing);
                    glo *= kept == -1 ? 0.5 : 1.0;
                    kept = -1;
                } else {
                    lo = mid;
                    glo = contact.margin(r, pushing);
                    ghi *= kept == 1 ? 0.5 : 1.0;
                    kept = 1;
                }
            }
            const double hEvent = h * hi;
            stalls = hEvent <= stickSlip::minimumStep ? stalls + 1 : 0;
            numeric::detail::attemptStep(contact, s, hEvent, f, snew);
            s = snew;
            t += hEvent;
            const StickSlipRates at = contact.last();
            const bool nowPushing = at.pushing;
            // Zero within what the location leaves; a turn of the tangent
            // makes the slip jump by a good part of the speed.
            const bool zeroSlip =
                std::fabs(at.slip) <= 1e-4 * (std::fabs(s[0]) + std::fabs(s[2]) + p.R * std::fabs(s[3])) + 1e-6;
            if (contact.regime() == FrictionRegime::sliding) {
                if (zeroSlip) {
                    s[3] = s[3] - at.slip / p.R;  // onto zero slip, where it crossed
                    contact.chooseAtZeroSlip(s);
                } else if (contact.switches(at, nowPushing)) {
                    contact.slide(signOf(at.slip));
                }
            } else if (nowPushing != pushing && !zeroSlip) {
                contact.slide(signOf(at.slip));
            } else if (!at.canStick) {
                contact.slide(signOf(at.needed));
            }
            pushing = nowPushing;
            f[0] = contact(s);
            startRates = contact.last();
            ++samples;
            record();
            continue;
        }

        stalls = 0;
        s = snew;
        t += h;
        f[0] = f[6];
        startRates = end;
        pushing = end.pushing;
        ++samples;
        record();
        if (ReboundStop(full(s)) || end.atRest || !(t < tmax)) {
            return finish();
        }
        h *= grow;
    }
}

}  // namespace arcwell::bounce
