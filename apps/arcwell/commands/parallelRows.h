// Runs independent pieces of work on a few threads and hands their results
// back in order, as soon as each and every earlier one is done.
#pragma once

#include <atomic>
#include <cstddef>
#include <functional>

namespace arcwell::app {

// The number of threads forEachIndex asks for `count` pieces on `jobs`: at
// least one, at most `count`.
std::size_t threadsFor(std::size_t count, unsigned jobs);

struct RunReport {
    std::size_t done = 0;     // pieces [0, done) are finished; the rest never started
    std::size_t threads = 0;  // threads that ran the work (the calling thread when none started)
    std::size_t refused = 0;  // threads asked for that the system would not start
};

// Calls work(i, thread) once for every i in [0, count), on up to threadsFor(
// count, jobs) threads, taking indices in order as threads come free; `thread`
// numbers the calling thread from 0, below RunReport::threads, so that each
// can keep state of its own. work must not throw.
//
// ready(end) is called on the calling thread whenever pieces [0, end) are all
// finished and end has grown; with increasing `end`, last with RunReport::done.
// `stop`, when set (by a signal handler, say), makes the threads take no new
// piece: those started finish and are handed to ready, so that what is done
// is always a prefix. A thread the system will not start lowers the count;
// with none at all the calling thread does the work itself.
RunReport forEachIndex(std::size_t count, unsigned jobs,
                       const std::function<void(std::size_t, std::size_t)>& work,
                       const std::function<void(std::size_t)>& ready,
                       const std::atomic<bool>* stop = nullptr);

// std::thread::hardware_concurrency(), or 1 when the system does not say.
unsigned allCores();

}  // namespace arcwell::app
