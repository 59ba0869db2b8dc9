// Stand-in until the planning front-end exists: a run that needs it fails loudly.
#include <iostream>

#include "core/exit_routines.h"
#include "frontends/planning/planning.h"

FILE* planningScannerInput = nullptr;
unsigned secureChecksDone = 0;
unsigned planCacheHits = 0;

namespace {

[[noreturn]] void notImplemented() {
    std::cerr << "The planning front-end is not implemented yet." << std::endl;
    quit(1);
}

}  // namespace

void parsePlanningInput() { notImplemented(); }
void translatePlanningProblem() { notImplemented(); }
void preparePlanChecks() { notImplemented(); }
int processPlan(MODEL_GENERATOR*, const VATOMSET*, const GINTERPRET*) { notImplemented(); }
int acceptSecurePlan(MODEL_GENERATOR*, const VATOMSET*, const GINTERPRET*) { notImplemented(); }
