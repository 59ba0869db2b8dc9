// The main-language parser over a file.
#pragma once

#include <cstdio>

// The file the main-language scanner reads.
extern FILE* mainScannerInput;

// Parses all of mainScannerInput into the global program; errors are counted in parserErrors.
int yyparse();
