#include "core/exit_routines.h"

#include <cstdlib>
#include <iostream>

void (*finalVerdictPrinter)() = nullptr;

void quit(int status) {
    if (status == 0 && finalVerdictPrinter) finalVerdictPrinter();
    std::exit(status);
}

void internalError(const char* place) {
    std::cerr << "\nAn internal error occurred (" << place << ").\n";
    std::exit(99);
}
