#include "roll/Roll2Global.h"

#include <algorithm>

namespace arcwell::roll {

namespace {

using Row = RollRecord::Row;

struct Triple {
    Row RollRecord::*a;
    Row RollRecord::*b;
    Row RollRecord::*c;
};

constexpr Triple triples[] = {
    {&RollRecord::x, &RollRecord::y, &RollRecord::z},
    {&RollRecord::xd, &RollRecord::yd, &RollRecord::zd},
    {&RollRecord::xdd, &RollRecord::ydd, &RollRecord::zdd},
    {&RollRecord::tx, &RollRecord::ty, &RollRecord::tz},
    {&RollRecord::txd, &RollRecord::tyd, &RollRecord::tzd},
    {&RollRecord::txdd, &RollRecord::tydd, &RollRecord::tzdd},
};

}  // namespace

void Roll2Global(const Mat3& R, RollRecord& roll)
{
    // The negated test also turns a NaN count away before it is truncated.
    if (!(roll.nPts >= 1.0)) {
        return;
    }
    // The rows hold at most maxSamples; a larger count cannot come from Roll.
    const int samples = static_cast<int>(std::min(roll.nPts, double{RollRecord::maxSamples}));
    for (const Triple& triple : triples) {
        Row& a = roll.*triple.a;
        Row& b = roll.*triple.b;
        Row& c = roll.*triple.c;
        for (int i = 0; i < samples; ++i) {
            const Vec3 turned = apply(R, {a[i], b[i], c[i]});
            a[i] = turned[0];
            b[i] = turned[1];
            c[i] = turned[2];
        }
    }
}

}  // namespace arcwell::roll
