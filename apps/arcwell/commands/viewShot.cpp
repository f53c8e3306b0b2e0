#include "commands/viewShot.h"

#include "io/exitStatus.h"
#include "commands/shotRun.h"
#include "io/viewRows.h"

namespace arcwell::app {

ViewOutcome runViewShot(const ViewRow& row, Simulator& simulator)
{
    return rowOutcome<ViewOutcome>(row.line, row.input.has_value(), row.error,
                                   [&](ViewOutcome& outcome) {
                                       const ResolvedInput resolved =
                                           resolve(*row.input, simulator.tables());
                                       outcome.launch = resolved.launch;
                                       outcome.conditions = resolved.conditions;
                                       outcome.result = simulator.simulate(*row.input);
                                   });
}

}  // namespace arcwell::app
