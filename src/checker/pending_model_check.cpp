// Placeholder until the model checker exists: a candidate that needs a
// minimality check ends the run instead of being reported unchecked.
#include <iostream>

#include "checker/model_check.h"
#include "core/exit_routines.h"

namespace {

[[noreturn]] void notImplemented() {
    std::cerr << "The model checker is not implemented yet." << std::endl;
    quit(1);
}

}  // namespace

int ModelCheck(const GINTERPRET&, const std::vector<TRULE<GATOM, TLITERAL<GATOM>>>&, unsigned, DEPGRAPH<GATOM>*,
               char**, char**, int*) {
    notImplemented();
}

int QuickCheckCollect(const char*, const GINTERPRET&, std::vector<TRULE<GATOM, TLITERAL<GATOM>>>&,
                      std::vector<TRULE<GATOM, TLITERAL<GATOM>>*>&) {
    notImplemented();
}

int QuickRecheck(const char*, const GINTERPRET&, const std::vector<TRULE<GATOM, TLITERAL<GATOM>>*>&) {
    notImplemented();
}
