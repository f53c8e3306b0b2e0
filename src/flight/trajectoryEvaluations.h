// A count of the evaluations of the equations of flight, for benchmarks only:
// it exists when the core is compiled with ARCWELL_COUNT_EVALUATIONS (the
// benchmarks build such a core of their own) and costs nothing otherwise, so
// the library itself keeps no state.
#pragma once

#if defined(ARCWELL_COUNT_EVALUATIONS)
#include <cstdint>

namespace arcwell::flight {

inline thread_local std::uint64_t trajectoryEvaluations = 0;

}  // namespace arcwell::flight

#define ARCWELL_COUNT_TRAJECTORY_EVALUATION() (++::arcwell::flight::trajectoryEvaluations)
#else
#define ARCWELL_COUNT_TRAJECTORY_EVALUATION() static_cast<void>(0)
#endif
