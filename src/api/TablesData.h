#pragma once

#include <vector>

#include "arcwell/arcwell.hpp"
#include "driver/shotTables.h"

struct arcwell::Tables::Data {
    driver::AeroTables aero;
    driver::GroundTable ground;
    std::vector<Surface> surfaces;  // distinct ids of `ground`, in file order, named
};
