// Ground surfaces as read from "grnd.bin": up to eight rows, stored column by
// column. A short file leaves later columns shorter, so each column keeps its
// own row count.
#pragma once

#include <array>

namespace arcwell::tables {

struct GroundColumn {
    std::array<double, 8> values{};
    int count = 0;  // rows read, 0 to 8
};

struct GroundTable {
    GroundColumn id;
    GroundColumn c1;       // stiffness of the soft layer, 1/(m^2 s^2) per unit mass
    GroundColumn c2;       // damping of the soft layer, 1/(m^2 s)
    GroundColumn c3;       // damping below the layer, 1/(m^2 s)
    GroundColumn len;      // depth of the soft layer, m
    GroundColumn mu;       // friction coefficient
    GroundColumn stimp;    // green speed (Stimpmeter distance)
    GroundColumn xisofac;  // factor on the horizontal damping
};

// The material values of the one row a shot uses; all zero when no row matched.
struct GroundRow {
    double c1 = 0.0;
    double c2 = 0.0;
    double c3 = 0.0;
    double len = 0.0;
    double mu = 0.0;
    double stimp = 0.0;
    double xisofac = 0.0;
};

}  // namespace arcwell::tables
