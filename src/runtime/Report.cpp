#include "runtime/Report.h"

#include <utility>

namespace arcwell::runtime {

Report::Report(std::string standardOutput, std::string message, std::string routine, int line)
    : standardOutput_(std::move(standardOutput)),
      message_(std::move(message)),
      routine_(std::move(routine)),
      line_(line)
{
    if (!standardOutput_.empty()) {
        text_ = standardOutput_ + "\n";
    }
    text_ += message_ + "\nError in " + routine_ + " (line " + std::to_string(line_) + ")";
}

}  // namespace arcwell::runtime
