// The shot inputs as command-line flags, shared by `shot` and `plot`.
#pragma once

#include <CLI/App.hpp>

#include "shotInput.h"

namespace arcwell::app {

// Registers --ball-speed ... --surface on `command`, each storing into `input`
// when given. `group` titles them in --help.
void addShotOptions(CLI::App& command, ShotInput& input, const std::string& group);

// --data DIR, empty when not given.
void addDataOption(CLI::App& command, std::string& directory);

}  // namespace arcwell::app
