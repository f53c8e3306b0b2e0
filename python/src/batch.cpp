#include "batch.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <iterator>
#include <limits>
#include <string_view>

#include "shotInput.h"

namespace arcwell::python {
namespace {

void simulateRow(const BatchInputs& inputs, std::size_t row, Simulator& simulator, double* out)
{
    const Result result = simulator.simulate(inputAt(inputs, row), PathOutput::none);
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
        setValue(input, *descriptor, column[row]);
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
            value = standardSeaLevelPressure;
        }
        setValue(probe, *descriptor, value);
    }
    try {
        check(probe, tables);
    } catch (const OutOfRange&) {
        // a limit of these stand-in values, not a rule of the columns
    }
}

std::vector<RowError> runBatch(const BatchInputs& inputs, std::size_t rows, const Tables& tables,
                               unsigned jobs, double* out,
                               const std::function<bool()>& interrupted)
{
    jobs = std::max(1u, jobs);
    std::vector<Simulator> simulators;  // one a thread: working storage kept from row to row
    for (std::size_t k = threadsFor(rows, jobs); k > 0; --k) {
        simulators.emplace_back(tables);
    }
    std::vector<std::vector<RowError>> errors(simulators.size());
    std::atomic<bool> stop{false};
    forEachShot(
        rows, jobs,
        [&](std::size_t row, std::size_t thread) {
            double* values = out + row * batchValues();
            try {
                simulateRow(inputs, row, simulators[thread], values);
            } catch (const std::exception& error) {
                std::fill(values, values + batchValues(), std::numeric_limits<double>::quiet_NaN());
                errors[thread].push_back({row, error.what()});
            }
        },
        [&](std::size_t) {
            if (!stop && interrupted()) {
                stop = true;
            }
        },
        &stop);

    std::vector<RowError> all;
    for (auto& list : errors) {
        std::move(list.begin(), list.end(), std::back_inserter(all));
    }
    std::sort(all.begin(), all.end(),
              [](const RowError& a, const RowError& b) { return a.row < b.row; });
    return all;
}

}  // namespace arcwell::python
