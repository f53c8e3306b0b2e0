/*
 * Scans the aero grids for the extremes that the table reader stores as limits for the coefficient
 * lookup. Two templates do the scanning, and the four public functions only supply strict less or
 * strict greater, so a tie keeps the earlier element. The reader reduces a grid in two steps,
 * columns first and then the resulting vector, so the NaN of an all-NaN column is skipped in the
 * second step if another column holds a number.
 */
#include "tables/gridExtremes.h"

#include <cmath>

#include "runtime/raise.h"

namespace arcwell::tables {
namespace {

using runtime::Message;

constexpr runtime::Location automaticDimension{"unaryMinOrMax", 28};
constexpr runtime::Location zeroLength{"unaryMinOrMax", 134};

template <class Better>
std::vector<double> columnExtreme(const Grid& a, Better better)
{
    // A 1 x 1 grid passes and gives its one element, while 1 x 5 is refused.
    if (a.rows == 1 && a.cols != 1) {
        runtime::raise(Message::maxMinAutomaticDimension, automaticDimension);
    }
    if (a.rows < 1) {
        runtime::raise(Message::maxMinZeroLength, zeroLength);
    }
    std::vector<double> result(static_cast<std::size_t>(a.cols));
    for (int j = 0; j < a.cols; ++j) {
        double current = a(0, j);
        for (int i = 1; i < a.rows; ++i) {
            const double element = a(i, j);
            if (!std::isnan(element) && (std::isnan(current) || better(element, current))) {
                current = element;
            }
        }
        result[static_cast<std::size_t>(j)] = current;
    }
    return result;
}

template <class Better>
double vectorExtreme(std::span<const double> x, Better better)
{
    if (x.empty()) {
        runtime::raise(Message::maxMinZeroLength, zeroLength);
    }
    std::size_t k = 0;
    while (k < x.size() && std::isnan(x[k])) {
        ++k;
    }
    if (k == x.size()) {
        return x[0];
    }
    // From here current is a number, and both comparisons are false for NaN, so later NaNs drop
    // out without a test.
    double current = x[k];
    for (++k; k < x.size(); ++k) {
        if (better(x[k], current)) {
            current = x[k];
        }
    }
    return current;
}

bool less(double a, double b) { return a < b; }
bool greater(double a, double b) { return a > b; }

}  // namespace

std::vector<double> ColumnMin(const Grid& a) { return columnExtreme(a, less); }
std::vector<double> ColumnMax(const Grid& a) { return columnExtreme(a, greater); }
double VectorMin(std::span<const double> x) { return vectorExtreme(x, less); }
double VectorMax(std::span<const double> x) { return vectorExtreme(x, greater); }

}  // namespace arcwell::tables
