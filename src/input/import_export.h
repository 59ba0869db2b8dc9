// Records of the #import and #export directives, which this build only notes.
#pragma once

#include <string>
#include <vector>

#include "core/atom_set.h"
#include "core/ginterpret.h"

struct ODBC_IMPORT {
    std::string database, user, password, select, predicate, types;
};
struct ODBC_EXPORT {
    std::string database, user, password, table, predicate, deleteCondition;
};

extern std::vector<ODBC_IMPORT> OdbcImports;
extern std::vector<ODBC_EXPORT> OdbcExports;

// The export hook, run after the first printed answer set; it has no effect.
void processODBCExports(const VATOMSET* atoms, const GINTERPRET* interpretation);
