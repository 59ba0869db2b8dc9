// What the driver uses of the objects and inheritance front-end.
#pragma once

#include <vector>

#include "core/object_definition.h"

// Compiles every object's facts and rules, inheritance and overriding into ordinary
// rules, constraints and facts of the default program.
void rewriteObjects(std::vector<OID>& objects);
