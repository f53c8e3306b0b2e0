// Wind at the ball's height from the wind at a reference height, by a
// logarithmic boundary-layer profile over short grass. The wind stops growing
// above 500 ft and is zero at and below the roughness length (also under the
// ground plane).
#pragma once

#include "runtime/vector3.h"

namespace arcwell::flight {

// One component, m/s: vRef at hRef (m), scaled to h (m).
double WindAtHeight(double hRef, double vRef, double h);

// The same profile for three components, with everything that does not depend
// on the height worked out once per flight, the logarithm of the height taken
// once per evaluation, and not at all in still air. Gives WindAtHeight's
// values to the last bit.
class WindProfile {
public:
    WindProfile(double hRef, const Vec3& vRef);
    Vec3 at(double h) const;

private:
    Vec3 frictionOverKappa_;  // u* / kappa per component, m/s
    bool still_;              // every component a zero of either sign
};

}  // namespace arcwell::flight
