// Stand-in until the parse-error reporter exists: the plain form of its line.
#include <iostream>

#include "core/option_cells.h"
#include "input/parse_error.h"

void yyerror(const char* message) {
    if (currentFileName && *currentFileName) std::cerr << currentFileName << ": ";
    std::cerr << "line " << lineNumber << ": " << message << "." << std::endl;
}
