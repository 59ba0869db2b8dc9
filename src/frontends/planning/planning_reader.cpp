#include "frontends/planning/planning_reader.h"

#include "core/option_cells.h"
#include "frontends/planning/planning.h"
#include "frontends/planning/planning.tab.hpp"
#include "input/parse_error.h"

FILE* planningScannerInput = nullptr;

void planningError(const char* message) { yyerror(message); }

int parsePlanningInput() {
    startPlanningScanner(planningScannerInput ? planningScannerInput : stdin);
    const int result = planningparse();
    // A full parser stack leaves the rest of the file unread: an error, so that a
    // truncated problem is never solved.
    if (result == 2) ++parserErrors;
    return result;
}
