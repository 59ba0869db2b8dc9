// Stand-in until the rewriting passes exist: a run that needs them fails loudly.
#include <iostream>

#include "core/exit_routines.h"
#include "rewriting/basic_rewriting.h"
#include "rewriting/magic_sets.h"
#include "rewriting/projection.h"
#include "rewriting/subsumption.h"

namespace {

[[noreturn]] void notImplemented() {
    std::cerr << "Rewriting is not implemented yet." << std::endl;
    quit(1);
}

}  // namespace

void basicRewriting(std::vector<TRULE<ATOM, TLITERAL<ATOM>>>&, std::vector<TCONSTRAINT<TLITERAL<ATOM>>>&,
                    std::vector<TWEAKCONSTRAINT<TLITERAL<ATOM>>>&, int*, int*) {
    notImplemented();
}
void projectRules(std::vector<TRULE<ATOM, TLITERAL<ATOM>>>&) { notImplemented(); }
void projectConstraints(std::vector<TCONSTRAINT<TLITERAL<ATOM>>>&, std::vector<TRULE<ATOM, TLITERAL<ATOM>>>&) {
    notImplemented();
}
int removeSubsumedRules(std::vector<TRULE<ATOM, TLITERAL<ATOM>>>&) { notImplemented(); }
void magicSets() { notImplemented(); }
