#pragma once

#include <vector>

#include "arcwell/arcwell.hpp"
#include "tables/AeroTable.h"
#include "tables/GroundTable.h"

struct arcwell::Tables::Data {
    tables::AeroTables aero;
    tables::GroundTable ground;
    std::vector<Surface> surfaces;  // distinct ids of `ground`, in file order, named
};
