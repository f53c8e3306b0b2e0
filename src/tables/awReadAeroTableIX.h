#pragma once

#include <string>

#include "tables/AeroTable.h"
#include "tables/FileTable.h"

namespace arcwell::tables {

// Reads both aero tables of "aero.bin" (or any file of that layout) with their
// grid extremes.
AeroTables awReadAeroTableIX(FileTable& files, const std::string& fileName);

}  // namespace arcwell::tables
