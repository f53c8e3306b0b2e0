#include "batch.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <limits>
#include <mutex>
#include <thread>

namespace arcwell::python {
namespace {

constexpr std::size_t fields = summaryFields.size();

// Rows claimed at a time: a shot takes tens of microseconds or more, so the
// shared counter is not contended, and neighbouring summaries written by
// different threads rarely share a cache line.
constexpr std::size_t chunk = 16;

void simulateRow(const Columns& columns, const Given& given, const Values& defaults,
                 std::size_t row, Simulator& simulator, double* summary)
{
    Values values = defaults;
    for (std::size_t k = 0; k < inputCount; ++k) {
        if (columns[k] != nullptr) {
            values[k] = columns[k][row];
        }
    }
    const Shot shot = simulator.simulate(launchOf(given, values), conditionsOf(values));
    for (std::size_t f = 0; f < fields; ++f) {
        summary[f] = shot.summary.*summaryFields[f].second;
    }
}

}  // namespace

std::vector<RowError> runBatch(const Columns& columns, std::size_t rows, const Tables& tables,
                               unsigned jobs, double* out,
                               const std::function<bool()>& interrupted,
                               const std::function<void(std::size_t)>& rowDone)
{
    Given given{};
    for (std::size_t k = 0; k < inputCount; ++k) {
        given[k] = columns[k] != nullptr;
    }
    checkSpinForm(given);
    const Values defaultValues = defaults();

    jobs = std::max(1u, jobs);
    std::atomic<std::size_t> next{0};
    std::atomic<bool> stop{false};
    std::vector<std::vector<RowError>> errors(jobs);
    std::mutex mutex;
    std::condition_variable finished;
    unsigned running = jobs;

    const auto work = [&](unsigned job) {
        Simulator simulator(tables);  // working storage kept from row to row
        while (!stop.load(std::memory_order_relaxed)) {
            const std::size_t begin = next.fetch_add(chunk, std::memory_order_relaxed);
            if (begin >= rows) {
                break;
            }
            const std::size_t end = std::min(rows, begin + chunk);
            // Stop is asked before every row, not every chunk: an interrupt
            // waits for one shot per thread at most.
            for (std::size_t row = begin; row < end && !stop.load(std::memory_order_relaxed);
                 ++row) {
                double* summary = out + row * fields;
                try {
                    simulateRow(columns, given, defaultValues, row, simulator, summary);
                } catch (const std::exception& error) {
                    std::fill(summary, summary + fields,
                              std::numeric_limits<double>::quiet_NaN());
                    errors[job].push_back({row, error.what()});
                }
                if (rowDone) {
                    rowDone(row);
                }
            }
        }
        const std::lock_guard lock(mutex);
        --running;
        finished.notify_all();
    };

    {
        std::vector<std::jthread> threads;
        threads.reserve(jobs);
        try {
            for (unsigned job = 0; job < jobs; ++job) {
                threads.emplace_back(work, job);
            }
        } catch (...) {
            // The threads already started finish their rows and are joined.
            stop = true;
            throw;
        }
        std::unique_lock lock(mutex);
        while (!finished.wait_for(lock, std::chrono::milliseconds(100),
                                  [&] { return running == 0; })) {
            lock.unlock();
            try {
                if (interrupted()) {
                    stop = true;
                }
            } catch (...) {
                stop = true;
                throw;
            }
            lock.lock();
        }
    }

    std::vector<RowError> all;
    for (auto& list : errors) {
        std::move(list.begin(), list.end(), std::back_inserter(all));
    }
    std::sort(all.begin(), all.end(),
              [](const RowError& a, const RowError& b) { return a.row < b.row; });
    return all;
}

}  // namespace arcwell::python
