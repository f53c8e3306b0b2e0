// What a range page needs to simulate by itself (`arcwell view --what-if`):
// the module's scripts (page/whatIfScripts.h) and the data files the program
// simulated with, so that the page's shots and the program's agree.
#pragma once

#include <filesystem>

#include <nlohmann/json.hpp>

namespace arcwell::app {

// Whether this program was built with the WebAssembly module.
bool whatIfAvailable();

// The session's "whatIf" member: aero.bin and grnd.bin of `dataDirectory` in
// base64, and surfaces.csv as text when there is one. rangePage() adds the
// module's scripts to a session that has it.
nlohmann::ordered_json whatIfTables(const std::filesystem::path& dataDirectory);

}  // namespace arcwell::app
