// A count of the evaluations of the soil model, for benchmarks only: it
// exists when the core is compiled with ARCWELL_COUNT_EVALUATIONS (the
// benchmarks build such a core of their own) and costs nothing otherwise, so
// the library itself keeps no state.
#pragma once

#if defined(ARCWELL_COUNT_EVALUATIONS)
#include <cstdint>

namespace arcwell::bounce {

inline thread_local std::uint64_t reboundEvaluations = 0;

}  // namespace arcwell::bounce

#define ARCWELL_COUNT_REBOUND_EVALUATION() (++::arcwell::bounce::reboundEvaluations)
#else
#define ARCWELL_COUNT_REBOUND_EVALUATION() static_cast<void>(0)
#endif
