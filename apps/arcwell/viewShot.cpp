#include "viewShot.h"

#include "dataDirectory.h"
#include "exitStatus.h"
#include "shotRun.h"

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

ViewOutcome runViewShot(const CsvShot& row, Simulator& simulator)
{
    ViewOutcome outcome;
    const std::string at = "line " + std::to_string(row.line) + ": ";
    if (!row.shot) {
        outcome.error = row.error;
        outcome.status = exitBadInput;
        return outcome;
    }
    try {
        requireSurface(simulator.tables(), row.shot->conditions.surface, "surface");
        outcome.result = simulator.simulate(modelInputOf(*row.shot));
    } catch (const InputError& error) {
        outcome.error = at + error.what();
        outcome.status = exitBadInput;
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
