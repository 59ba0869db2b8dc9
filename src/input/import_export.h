// Records of the database directives #import, #export and #exportQueryResult.
// No database is ever contacted: the driver only notes that the directives are
// ignored, and the export hook does nothing. The user name and password of a
// directive are checked but never kept, so they cannot be printed or logged.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/atom_set.h"
#include "core/ginterpret.h"

struct ODBC_IMPORT {
    std::string database;   // data source name
    std::string select;     // the select query, without its quotes
    std::string predicate;  // the predicate that receives the relation
    std::string types;      // the type names joined by ", "; empty without a type part
};

struct ODBC_EXPORT {
    std::string database;         // data source name
    std::string table;            // the table written
    std::string predicate;        // the predicate exported; empty for #exportQueryResult
    std::string deleteCondition;  // without its quotes; empty when absent
};

extern std::vector<ODBC_IMPORT> OdbcImports;
extern std::vector<ODBC_EXPORT> OdbcExports;

// Imports of one database stay together: a new record goes before the first
// record of the same database, or to the end.
void registerODBCImport(ODBC_IMPORT&& record);
void registerODBCExport(ODBC_EXPORT&& record);

// The text of a directive field that must be a quoted string, without its quotes;
// a field without quotes is reported with `message` and kept as written.
std::string quotedField(std::string&& text, const char* message);

// The export hook, run after the first printed answer set: it has no effect.
void processODBCExports(const VATOMSET* trueAtoms, const GINTERPRET* interpretation);
