#pragma once

#include "arcwell/arcwell.hpp"
#include "tables/AeroTable.h"
#include "tables/GroundTable.h"

struct arcwell::Tables::Data {
    tables::AeroTables aero;
    tables::GroundTable ground;
};
