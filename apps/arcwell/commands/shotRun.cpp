#include "commands/shotRun.h"

#include <sstream>

#include "io/exitStatus.h"

namespace arcwell::app {

std::string oneLine(const std::string& text)
{
    std::istringstream lines(text);
    std::string joined;
    for (std::string line; std::getline(lines, line);) {
        const auto first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos) {
            continue;
        }
        const auto last = line.find_last_not_of(" \t\r");
        joined += (joined.empty() ? "" : " ") + line.substr(first, last - first + 1);
    }
    return joined;
}

RowFailure currentRowFailure()
{
    try {
        throw;
    } catch (const InvalidInput& error) {
        return {exitBadInput, oneLine(error.what())};
    } catch (const OutOfRange& error) {
        return {exitBadInput, oneLine(error.what())};
    } catch (const InputError& error) {
        return {exitBadInput, oneLine(error.what())};
    } catch (const std::exception& error) {
        return {exitShotFailed, oneLine(error.what())};
    }
}

ShotOutcome runCsvShot(const CsvShot& row, Simulator& simulator, bool keepPath)
{
    return rowOutcome<ShotOutcome>(row.line, row.shot.has_value(), row.error,
                                   [&](ShotOutcome& outcome) {
                                       Result result = simulator.simulate(
                                           row.shot->input,
                                           keepPath ? PathOutput::full : PathOutput::none);
                                       outcome.shot = result.raw;
                                       outcome.result = std::move(result);
                                   });
}

}  // namespace arcwell::app
