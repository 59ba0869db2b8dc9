// Stand-in until the rewriting passes exist: a run that needs them fails loudly.
#include <iostream>

#include "core/exit_routines.h"
#include "rewriting/magic_sets.h"
#include "rewriting/subsumption.h"

namespace {

[[noreturn]] void notImplemented() {
    std::cerr << "Rewriting is not implemented yet." << std::endl;
    quit(1);
}

}  // namespace

int removeSubsumedRules(std::vector<TRULE<ATOM, TLITERAL<ATOM>>>&) { notImplemented(); }
void magicSets() { notImplemented(); }
