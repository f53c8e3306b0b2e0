// Counts of the evaluations of the equations of flight and of the soil model,
// for benchmarks only: they exist when the core is compiled with
// ARCWELL_COUNT_EVALUATIONS (the benchmarks build such a core of their own)
// and cost nothing otherwise, so the library itself keeps no state.
#pragma once

#if defined(ARCWELL_COUNT_EVALUATIONS)
#include <cstdint>

namespace arcwell::runtime {

struct EvaluationCounts {
    std::uint64_t flight = 0;  // TrajectoryEqns
    std::uint64_t soil = 0;    // ReboundEqns
};

inline thread_local EvaluationCounts evaluationCounts;

}  // namespace arcwell::runtime

#define ARCWELL_COUNT_EVALUATION(kind) (++::arcwell::runtime::evaluationCounts.kind)
#else
#define ARCWELL_COUNT_EVALUATION(kind) static_cast<void>(0)
#endif
