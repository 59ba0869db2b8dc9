// The grounder: instantiates the program component by component.
#pragma once

#include "core/atom.h"
#include "depgraph/depgraph.h"

class GROUNDING {
  public:
    GROUNDING(DEPGRAPH<ATOM>* graph, int instantiateOnly);
    // Grounds the whole program. False when grounding stopped: `error` is then true
    // for an error and false for a constraint that is always violated.
    bool Instantiate(bool& error);
};
