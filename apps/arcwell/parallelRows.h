// Runs independent pieces of work on a fixed number of threads.
#pragma once

#include <cstddef>
#include <functional>

namespace arcwell::app {

// Calls work(i) once for every i in [0, count), on `jobs` threads (at least
// one, at most `count`), taking indices in order as threads come free; work
// must not throw. progress(done) is called on the calling thread about ten
// times a second while the work runs, and once at the end.
void forEachIndex(std::size_t count, unsigned jobs, const std::function<void(std::size_t)>& work,
                  const std::function<void(std::size_t)>& progress);

// std::thread::hardware_concurrency(), or 1 when the system does not say.
unsigned allCores();

}  // namespace arcwell::app
