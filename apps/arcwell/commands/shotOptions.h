// The shot inputs as command-line flags, shared by `shot`, `plot`, `batch` and
// `serve`.
#pragma once

#include <span>

#include <CLI/App.hpp>

#include "io/shotInput.h"

namespace arcwell::app {

// Registers --ball-speed ... --surface on `command`, each storing into `input`
// when given. `group` titles them in --help.
void addShotOptions(CLI::App& command, ShotInput& input, const std::string& group);

// The flags of a single shot's launch (speed, angles, spin), which a batch
// row or a launch monitor gives instead.
inline constexpr Field launchFields[] = {Field::ballSpeed, Field::launch,   Field::direction,
                                         Field::backSpin,  Field::sideSpin, Field::spinAxis,
                                         Field::totalSpin};

// addShotOptions() without the launch flags: the conditions (weather, site,
// wind, surface, units, precision) that every shot of a run meets, and the
// launch flags in `kept`.
void addConditionOptions(CLI::App& command, ShotInput& input, const std::string& group,
                         std::span<const Field> kept = {});

// --jobs N: threads, 1 or more; `jobs` stays 0 (all cores) when not given.
void addJobsOption(CLI::App& command, unsigned& jobs);

// --data DIR, empty when not given.
void addDataOption(CLI::App& command, std::string& directory);

}  // namespace arcwell::app
