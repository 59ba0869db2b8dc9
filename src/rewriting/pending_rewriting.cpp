// Stand-in until the rewriting passes exist: a run that needs them fails loudly.
#include <iostream>

#include "core/exit_routines.h"
#include "rewriting/magic_sets.h"

namespace {

[[noreturn]] void notImplemented() {
    std::cerr << "Rewriting is not implemented yet." << std::endl;
    quit(1);
}

}  // namespace

void magicSets() { notImplemented(); }
