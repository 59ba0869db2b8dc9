// Empties everything the parser stores, so that one process can parse many
// programs (unit tests, the fuzz target). The names tables only grow.
#pragma once

#include "core/globals.h"
#include "core/option_cells.h"
#include "input/import_export.h"
#include "input/objects.h"
#include "input/parse_error.h"
#include "input/query.h"
#include "input/terms.h"
#include "input/weights.h"

inline void resetParsedProgram() {
    Rules.clear();
    Constraints.clear();
    WeakConstraints.clear();
    EDB = VATOMSET();
    Objects.clear();
    createDefaultObject();
    currentObject = 0;
    strictRulesUsed = 0;
    NamedConstants.clear();
    query.reset();
    OdbcImports.clear();
    OdbcExports.clear();
    strongNegationPredicates.clear();
    resetVariableNumbering();
    weakConstraintWeightFormat = WEIGHT_FORMAT_UNSET;
    parserErrors = 0;
    maxInt = -1;
    maxIntegerInInput = -1;
}
