#include "bounce/Rebound.h"

#include <cmath>
#include <cstddef>

#include "bounce/ReboundEqns.h"
#include "bounce/odeRK4.h"
#include "bounce/reboundSetup.h"
#include "runtime/nonFiniteMath.h"

namespace arcwell::bounce {

namespace {

constexpr std::size_t initialCapacity = 100;  // samples

void clearTo(BounceRecord& rbnd, std::size_t samples)
{
    for (const auto array : BounceRecord::arrays) {
        (rbnd.*array).clear();
        (rbnd.*array).reserve(samples);
    }
}

// The velocity mirrored at the ground plane and the spin kept.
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

// Fills the record as the integration goes: the times and the first six state
// elements of every sample, then what the soil model gives at the sample (the
// force integrals are carried in the running state only, as nothing reads
// them afterwards).
class RecordFiller {
public:
    explicit RecordFiller(BounceRecord& rbnd) : rbnd_(rbnd) {}

    void sample(double t, const ReboundState& s)
    {
        rbnd_.t.push_back(t);
        rbnd_.x.push_back(s[0]);
        rbnd_.xd.push_back(s[1]);
        rbnd_.y.push_back(s[2]);
        rbnd_.yd.push_back(s[3]);
        rbnd_.tz.push_back(s[4]);
        rbnd_.tzd.push_back(s[5]);
    }

    // The soil model at the newest sample.
    void derivative(const ReboundRates& rates)
    {
        BounceRecord& r = rbnd_;
        if (rates.atRest) {
            // A ball at rest in the ground leaves with no velocity and no spin.
            r.xd.back() = 0.0;
            r.yd.back() = 0.0;
            r.tzd.back() = 0.0;
            for (const auto array : {&BounceRecord::xdd, &BounceRecord::ydd, &BounceRecord::tzdd,
                                     &BounceRecord::spd, &BounceRecord::ang, &BounceRecord::fx,
                                     &BounceRecord::fy}) {
                (r.*array).push_back(0.0);
            }
            return;
        }
        const double xd = r.xd.back();
        const double yd = r.yd.back();
        r.xdd.push_back(rates.d[1]);
        r.ydd.push_back(rates.d[3]);
        r.tzdd.push_back(rates.d[5]);
        r.spd.push_back(std::sqrt(xd * xd + yd * yd));
        r.ang.push_back(runtime::rt_atan2d_snf(yd, xd));
        r.fx.push_back(rates.d[6]);
        r.fy.push_back(rates.d[7]);
    }

private:
    BounceRecord& rbnd_;
};

}  // namespace

void Rebound(double vx, double vy, double wz, const tables::GroundRow& ground, BounceRecord& rbnd)
{
    if (detail::noContact(vx, vy)) {
        mirror(vx, vy, wz, rbnd);
        return;
    }

    const ReboundParameters p = detail::reboundParameters(vy, ground);
    const double tmax = detail::contactTimeLimit(vy, ground);

    clearTo(rbnd, initialCapacity);
    RecordFiller filler(rbnd);
    const RK4End end = odeRK4({0.0, vx, 0.0, vy, 0.0, wz, 0.0, 0.0}, tmax, p, filler);
    // The last sample is the one no step was taken from.
    filler.derivative(ReboundEqns(end.s, p));
    rbnd.nPts = static_cast<double>(end.samples);
}

}  // namespace arcwell::bounce
