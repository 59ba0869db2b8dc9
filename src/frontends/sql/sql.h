// What the driver uses of the SQL3 front-end: its reader of ".sql" files and its
// result printer.
#pragma once

#include <cstdio>

#include "core/atom_set.h"

// The ".sql" file being read; set by the driver, which also closes it.
extern FILE* sqlScannerInput;

// Reads one ".sql" file and translates its statements into rules. Syntax errors
// are reported and counted as parse errors; a query that cannot be translated
// ends the run. Returns 0 when the whole file was read, else 1.
int parseSQL();
// Prints the result relation among the true atoms as a table on standard output.
void printSQLResult(const VATOMSET& trueAtoms);
