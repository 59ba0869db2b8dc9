// Stand-in until query processing exists: a run that reaches it fails loudly.
#include <iostream>

#include "core/exit_routines.h"
#include "input/query.h"

TCONJUNCTION<TLITERAL<ATOM>>* query = nullptr;

bool processQuery() {
    std::cerr << "Query processing is not implemented yet." << std::endl;
    quit(1);
}
