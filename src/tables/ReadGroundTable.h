#pragma once

#include <string>

#include "tables/FileTable.h"
#include "tables/GroundTable.h"

namespace arcwell::tables {

// Reads "grnd.bin" (or any file of that layout): a header int32, 8 int32 ids,
// then seven columns of 8 doubles. A short file gives shorter columns.
GroundTable ReadGroundTable(FileTable& files, const std::string& fileName);

}  // namespace arcwell::tables
