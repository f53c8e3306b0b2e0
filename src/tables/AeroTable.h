// Aerodynamic coefficient tables as read from "aero.bin": one table per ball
// orientation (tableI at angle 0, tableX at pi/2, the one every flight uses).
#pragma once

#include <vector>

namespace arcwell::tables {

// rows x cols doubles, column-major: element (i, j), counted from 0, is
// values[i + rows * j].
struct Grid {
    int rows = 0;
    int cols = 0;
    std::vector<double> values;

    double operator()(int i, int j) const { return values[i + rows * j]; }
    double& operator()(int i, int j) { return values[i + rows * j]; }
};

struct AeroTable {
    double tag = 0.0;   // 103 in every table; nothing reads it
    double srpA = 0.0;  // coefficient of 1/Re in the spin-ratio normalisation
    double srpB = 0.0;  // constant term of that normalisation
    double nRows = 0.0;
    double nCols = 0.0;
    Grid srpStar;  // normalised spin ratio at each grid point (varies along columns)
    Grid re;       // Reynolds number at each grid point (varies along rows)
    Grid cl;
    Grid cd;
    Grid cm;  // kept, never used for lookup
    double reMin = 0.0;
    double reMax = 0.0;
    double srpStarMin = 0.0;
    double srpStarMax = 0.0;
};

struct AeroTables {
    AeroTable tableI;
    AeroTable tableX;
};

}  // namespace arcwell::tables
