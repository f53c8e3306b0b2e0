// Whether a flight's landing is settled: whether the samples integrated so far
// already hold the crossing that ClipTrajectory would pick from the whole
// flight to 15 s, so that integrating on cannot change the flight record.
#pragma once

#include "flight/AeroBounds.h"
#include "flight/LookupAeroTable.h"
#include "flight/TrajectoryEqns.h"
#include "numeric/odeDP45.h"

namespace arcwell::flight {

// The stop test of the flight integration (odeDP45), asked after every
// accepted step, for a flight with the parameters p whose table model
// consults `table`. The table's bounds are worked out at the first sample
// below the ground, when the lookups have validated its grids.
class SettledLanding {
public:
    SettledLanding(const FlightParameters& p, AeroTableLookup& table);

    // True once the newest sample of `out` is below the ground plane after a
    // crossing and the ball provably cannot come back up to it before 15 s.
    bool operator()(const numeric::OdeSolution<12>& out);

    // Whether it has answered true.
    bool settled() const { return settled_; }

    // For a ball below the ground at speed V (m/s), spin rate W (rad/s) and
    // `remaining` seconds before 15 s: the speed it cannot exceed from now on
    // (m/s), and the greatest upward acceleration that lift can give it at
    // any speed up to that one (m/s^2). NaN when there are no such bounds. For
    // the table model only after a lookup (see AeroTableLookup::bounds).
    double speedBound(double V, double remaining);
    double liftBound(double vb, double W);

private:
    // Works out what does not depend on the state.
    void prepare();
    // The greatest of k v^2 |Cl| over speeds v <= vb for the table model.
    double tableLiftBound(double vb, double W) const;
    // |Cl| bound for clamped normalised spin ratios up to u.
    double liftCoefficientBound(double u) const;

    const FlightParameters* p_;
    AeroTableLookup* lookup_;
    const AeroBounds* table_ = nullptr;  // the table model's bounds, once prepared
    double k_ = 0.0;      // 1/m: aerodynamic acceleration per (m/s)^2 and unit coefficient
    double cdMax_ = 0.0;  // greatest drag coefficient
    double vTerm_ = 0.0;  // m/s: above this speed drag alone slows a falling ball
    bool prepared_ = false;
    bool possible_ = false;  // positive density, gravity and drag: bounds can exist
    bool crossed_ = false;
    bool settled_ = false;
};

}  // namespace arcwell::flight
