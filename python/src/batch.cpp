#include "batch.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <limits>
#include <mutex>
#include <string_view>
#include <thread>

#include "shotInput.h"

namespace arcwell::python {
namespace {

// Rows claimed at a time: a shot takes tens of microseconds or more, so the
// shared counter is not contended, and neighbouring rows written by
// different threads rarely share a cache line.
constexpr std::size_t chunk = 16;

void simulateRow(const BatchInputs& inputs, std::size_t row, Simulator& simulator, double* out)
{
    const Result result = simulator.simulate(inputAt(inputs, row));
    for (const ResultField& field : resultFields()) {
        *out++ = field.value(result);
    }
    for (const auto& [name, member] : summaryFields) {
        *out++ = result.raw.summary.*member;
    }
}

}  // namespace

ShotInput inputAt(const BatchInputs& inputs, std::size_t row)
{
    ShotInput input;
    input.units = inputs.units;
    input.precision = inputs.precision;
    for (const auto& [descriptor, column] : inputs.numbers) {
        setNumber(input, *descriptor, column[row]);
    }
    if (inputs.surfaces != nullptr) {
        input.surface = (*inputs.surfaces)[row];
    }
    return input;
}

void checkColumns(const BatchInputs& inputs, const Tables& tables)
{
    // A shot within every limit, with the table's inputs given: only the
    // rules about which inputs go together can fail it.
    ShotInput probe;
    for (const auto& [descriptor, column] : inputs.numbers) {
        const std::string_view name = descriptor->name;
        double value = descriptor->defaultImperial.value_or(0.0);
        if (name == "ballSpeed") {
            value = 100.0;
        } else if (name == "backSpin" || name == "totalSpin") {
            value = 3000.0;
        } else if (name == "pressure" || name == "seaLevelPressure") {
            value = 29.92;
        }
        setNumber(probe, *descriptor, value);
    }
    try {
        check(probe, tables);
    } catch (const OutOfRange&) {
        // a limit of these stand-in values, not a rule of the columns
    }
}

std::vector<RowError> runBatch(const BatchInputs& inputs, std::size_t rows, const Tables& tables,
                               unsigned jobs, double* out,
                               const std::function<bool()>& interrupted,
                               const std::function<void(std::size_t)>& rowDone)
{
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
                double* values = out + row * batchValues();
                try {
                    simulateRow(inputs, row, simulator, values);
                } catch (const std::exception& error) {
                    std::fill(values, values + batchValues(),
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
