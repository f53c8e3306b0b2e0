// Runs independent pieces of work on a fixed number of threads.
#pragma once

#include <cstddef>
#include <functional>

namespace arcwell::app {

// The number of threads forEachIndex runs for `count` pieces on `jobs`: at
// least one, at most `count`.
std::size_t threadsFor(std::size_t count, unsigned jobs);

// Calls work(i, thread) once for every i in [0, count), on threadsFor(count,
// jobs) threads, taking indices in order as threads come free; `thread`
// numbers the calling thread from 0, so that each can keep state of its own.
// work must not throw. progress(done) is called on the calling thread about
// ten times a second while the work runs, and once at the end.
void forEachIndex(std::size_t count, unsigned jobs,
                  const std::function<void(std::size_t, std::size_t)>& work,
                  const std::function<void(std::size_t)>& progress);

// std::thread::hardware_concurrency(), or 1 when the system does not say.
unsigned allCores();

}  // namespace arcwell::app
