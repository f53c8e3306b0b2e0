#include "driver/interp1_work.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <vector>

#include "runtime/raise.h"

namespace arcwell::driver {

namespace {

constexpr double xq = 0.85;

[[noreturn]] void refuse(runtime::Message message, int line)
{
    runtime::raise(message, {"interp1_work", line});
}

}  // namespace

double interp1_work(std::span<const double> x, std::span<const double> y)
{
    using runtime::Message;
    if (y.size() != x.size()) {
        refuse(Message::interpLengthMismatch, 125);
    }
    const std::size_t n = x.size();
    if (n < 2) {
        refuse(Message::interpTooFewPoints, 155);
    }
    if (std::any_of(x.begin(), x.end(), [](double v) { return std::isnan(v); })) {
        refuse(Message::interpNaNAbscissa, 166);
    }

    std::vector<double> xs(x.begin(), x.end());
    std::vector<double> ys(y.begin(), y.end());
    // Only the first pair decides the direction; a row that turns later is
    // caught by the monotonic test below.
    if (xs[0] > xs[1]) {
        std::reverse(xs.begin(), xs.end());
        std::reverse(ys.begin(), ys.end());
    }
    for (std::size_t k = 0; k + 1 < n; ++k) {
        if (xs[k] >= xs[k + 1]) {
            refuse(Message::interpNotMonotonic, 208);
        }
    }

    if (xq > xs[n - 1] || xs[0] > xq) {
        return std::numeric_limits<double>::quiet_NaN();
    }

    // Bisection over 1-based bounds: the largest k below n with x(k) <= xq.
    std::size_t low = 1;
    std::size_t high = n;
    while (high - low > 1) {
        const std::size_t mid = (low + high) / 2;
        if (xq >= xs[mid - 1]) {
            low = mid;
        } else {
            high = mid;
        }
    }
    const double xk = xs[low - 1];
    const double yk = ys[low - 1];
    const double yk1 = ys[low];
    const double r = (xq - xk) / (xs[low] - xk);
    // The end points and flat pieces are returned exactly, not through the
    // blend, which would round them.
    if (r == 0.0) {
        return yk;
    }
    if (r == 1.0) {
        return yk1;
    }
    if (yk == yk1) {
        return yk;
    }
    return (1.0 - r) * yk + r * yk1;
}

}  // namespace arcwell::driver
