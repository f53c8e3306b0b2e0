#pragma once

#include "bounce/ReboundState.h"

namespace arcwell::bounce {

// The state derivative under the soil force (Fx, Fy) per unit mass (m/s²),
// with Coulomb friction mu at the contact. R: ball radius (m); I: moment of
// inertia per unit mass (m²).
ReboundState ContactEqns(double Fx, double Fy, const ReboundState& s, double mu, double R, double I);

}  // namespace arcwell::bounce
