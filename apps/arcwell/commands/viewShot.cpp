#include "commands/viewShot.h"

#include "io/exitStatus.h"
#include "commands/shotRun.h"
#include "io/viewRows.h"

namespace arcwell::app {

ViewOutcome runViewShot(const ViewRow& row, Simulator& simulator)
{
    ViewOutcome outcome;
    const std::string at = "line " + std::to_string(row.line) + ": ";
    if (!row.input) {
        outcome.error = row.error;
        outcome.status = exitBadInput;
        return outcome;
    }
    try {
        const ResolvedInput resolved = resolve(*row.input, simulator.tables());
        outcome.launch = resolved.launch;
        outcome.conditions = resolved.conditions;
        outcome.result = simulator.simulate(*row.input);
    } catch (...) {
        const RowFailure failure = currentRowFailure();
        outcome.error = at + failure.message;
        outcome.status = failure.status;
    }
    return outcome;
}

}  // namespace arcwell::app
