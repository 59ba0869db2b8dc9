// Stand-in until the grounder exists: a run that needs it fails loudly.
#include <iostream>

#include "core/exit_routines.h"
#include "grounding/grounding.h"

GROUNDING::GROUNDING(DEPGRAPH<ATOM>*, int) {
    std::cerr << "The grounder is not implemented yet." << std::endl;
    quit(1);
}

bool GROUNDING::Instantiate(bool&) { return false; }
