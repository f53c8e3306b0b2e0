// Small aero tables built in code: a grid of normalised spin ratio (columns)
// by Reynolds number (rows) with coefficients given as functions of the two.
#pragma once

#include <algorithm>
#include <vector>

#include "tables/AeroTable.h"

namespace arcwell::testing {

// Every coefficient given as a function of (normalised spin ratio, Reynolds
// number), cell by cell.
template <class Cl, class Cd, class Cm>
tables::AeroTable aeroTableOf(const std::vector<double>& srpStar, const std::vector<double>& re,
                              Cl cl, Cd cd, Cm cm, double srpA, double srpB)
{
    const int rows = static_cast<int>(re.size());
    const int cols = static_cast<int>(srpStar.size());
    tables::AeroTable table;
    table.tag = 103.0;
    table.srpA = srpA;
    table.srpB = srpB;
    table.nRows = rows;
    table.nCols = cols;
    for (tables::Grid* grid : {&table.srpStar, &table.re, &table.cl, &table.cd, &table.cm}) {
        grid->rows = rows;
        grid->cols = cols;
        grid->values.assign(static_cast<std::size_t>(rows * cols), 0.0);
    }
    for (int i = 0; i < rows; ++i) {
        for (int j = 0; j < cols; ++j) {
            const double s = srpStar[static_cast<std::size_t>(j)];
            const double r = re[static_cast<std::size_t>(i)];
            table.srpStar(i, j) = s;
            table.re(i, j) = r;
            table.cl(i, j) = cl(s, r);
            table.cd(i, j) = cd(s, r);
            table.cm(i, j) = cm(s, r);
        }
    }
    if (rows > 0 && cols > 0) {
        table.reMin = *std::min_element(re.begin(), re.end());
        table.reMax = *std::max_element(re.begin(), re.end());
        table.srpStarMin = *std::min_element(srpStar.begin(), srpStar.end());
        table.srpStarMax = *std::max_element(srpStar.begin(), srpStar.end());
    }
    return table;
}

// cm is filled with a value no coefficient formula gives, so that a lookup
// reading it shows up.
template <class Cl, class Cd>
tables::AeroTable makeAeroTable(const std::vector<double>& srpStar, const std::vector<double>& re,
                                Cl cl, Cd cd, double srpA = 0.0, double srpB = 1.0)
{
    return aeroTableOf(srpStar, re, cl, cd, [](double, double) { return 99.0; }, srpA, srpB);
}

}  // namespace arcwell::testing
