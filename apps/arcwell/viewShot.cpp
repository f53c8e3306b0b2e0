#include "viewShot.h"

#include "exitStatus.h"
#include "shotRun.h"
#include "viewRows.h"

namespace arcwell::app {

arcwell::ShotInput modelInputOf(const ResolvedShot& shot)
{
    const Launch& l = shot.launch;
    const Conditions& c = shot.conditions;
    arcwell::ShotInput input;
    input.ballSpeed = l.ballSpeed;
    input.launch = l.launchAngle;
    input.direction = l.direction;
    input.backSpin = l.backSpin;
    input.sideSpin = l.sideSpin;
    input.temperature = c.temperature;
    input.pressure = c.pressure;
    input.humidity = c.humidity;
    input.altitude = c.altitude;
    input.latitude = c.latitude;
    input.windSpeed = c.windSpeed;
    input.windFrom = c.windFrom;
    input.surface = std::to_string(c.surface);
    input.precision = c.precision;
    return input;
}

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
    } catch (const InvalidInput& error) {
        outcome.error = at + oneLine(error.what());
        outcome.status = exitBadInput;
    } catch (const std::exception& error) {
        // OutOfRange, a library report, or memory: the shot failed, the row
        // itself was fine
        outcome.error = at + oneLine(error.what());
        outcome.status = exitShotFailed;
    }
    return outcome;
}

}  // namespace arcwell::app
