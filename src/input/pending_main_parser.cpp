// Stand-in until the main-language parser exists: a run that reads a program fails loudly.
#include <iostream>

#include "core/exit_routines.h"
#include "input/main_parser.h"

FILE* mainScannerInput = nullptr;

int yyparse() {
    std::cerr << "Reading programs is not implemented yet." << std::endl;
    quit(1);
}
