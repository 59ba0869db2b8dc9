// Stand-in until the dependency graph exists: a run that needs it fails loudly.
#include <iostream>

#include "core/exit_routines.h"
#include "depgraph/depgraph.h"

namespace {

// isHCF has no return statement and relies on this attribute: control must not come back to it, so
// quit may never return.
[[noreturn]] void notImplemented() {
    std::cerr << "The dependency graph is not implemented yet." << std::endl;
    quit(1);
}

}  // namespace

template <class T>
DEPGRAPH<T>::DEPGRAPH(const RULES&, const CONSTRAINTS&, unsigned long) {
    notImplemented();
}
template <class T>
DEPGRAPH<T>::~DEPGRAPH() = default;
template <class T>
bool DEPGRAPH<T>::isHCF() {
    notImplemented();
}
// Instantiates the members defined above for ATOM; a definition placed after this line would not
// be visible to it.
template class DEPGRAPH<ATOM>;

void testDEPGRAPH(const std::vector<TRULE<ATOM, TLITERAL<ATOM>>>&, const std::vector<TCONSTRAINT<TLITERAL<ATOM>>>&,
                  const std::vector<TRULE<GATOM, TLITERAL<GATOM>>>&,
                  const std::vector<TCONSTRAINT<TLITERAL<GATOM>>>&) {
    notImplemented();
}
