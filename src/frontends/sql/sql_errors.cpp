/*
 * Each prefix function writes the scanner's current line number and returns the stream, so a
 * caller appends its message before calling endTranslation.
 */
#include "frontends/sql/sql_errors.h"

#include <cstdlib>
#include <iostream>

#include "core/option_cells.h"
#include "frontends/sql/sql_messages.h"

std::ostream& statementError() { return lineError(sql_messages::kStatementPrefix); }

std::ostream& lineError(const char* prefix) { return std::cerr << prefix << lineNumber << ":\n"; }

void endTranslation(int status) {
    std::cerr.flush();
    std::exit(status);
}
