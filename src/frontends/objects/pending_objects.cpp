// Stand-in until the objects front-end exists: a run that needs it fails loudly.
#include <iostream>

#include "core/exit_routines.h"
#include "frontends/objects/objects.h"

void rewriteObjects(std::vector<OID>&) {
    std::cerr << "The objects front-end is not implemented yet." << std::endl;
    quit(1);
}
