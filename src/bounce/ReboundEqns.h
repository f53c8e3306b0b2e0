#pragma once

#include "bounce/ReboundState.h"

namespace arcwell::bounce {

// Ball and ground of one impact. Forces are per unit of ball mass, so the
// ground coefficients are too.
struct ReboundParameters {
    double R;   // m, ball radius
    double I;   // m², moment of inertia per unit mass
    double mu;  // friction coefficient of the contact
    double K;   // 1/(m² s²), stiffness of the soft layer
    double C;   // 1/(m² s), damping of the soft layer
    double D;   // 1/(m² s), damping of the base below the layer
    double L;   // m, depth of the soft layer
    double A;   // factor on the horizontal damping
    double vy;  // m/s, normal speed at impact (the scale of "at rest")
};

struct ReboundRates {
    ReboundState d;
    bool atRest;  // the ball has come to rest in the ground
};

// The soil force on the ball at state s and the resulting state derivative.
ReboundRates ReboundEqns(const ReboundState& s, const ReboundParameters& p);

}  // namespace arcwell::bounce
