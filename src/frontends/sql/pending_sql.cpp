// Stand-in until the SQL3 front-end exists: a run that needs it fails loudly.
#include <iostream>

#include "core/exit_routines.h"
#include "frontends/sql/sql.h"

FILE* sqlScannerInput = nullptr;

namespace {

[[noreturn]] void notImplemented() {
    std::cerr << "The SQL3 front-end is not implemented yet." << std::endl;
    quit(1);
}

}  // namespace

void parseSQL() { notImplemented(); }
void printSQLResult(const VATOMSET&) { notImplemented(); }
