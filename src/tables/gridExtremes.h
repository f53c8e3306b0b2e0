// Least and greatest elements of the aero grids, skipping NaN. The column forms
// refuse a single row (the working dimension would be chosen by its length)
// and both refuse empty input, each with its report from the message table.
#pragma once

#include <span>
#include <vector>

#include "tables/AeroTable.h"

namespace arcwell::tables {

std::vector<double> ColumnMin(const Grid& a);
std::vector<double> ColumnMax(const Grid& a);
double VectorMin(std::span<const double> x);
double VectorMax(std::span<const double> x);

}  // namespace arcwell::tables
