// Stand-in until the answer-set search exists: a run that needs it fails loudly.
#include <iostream>

#include "core/exit_routines.h"
#include "generator/model_generator.h"

// The parameters stay unnamed because none is read, but their types and order must match the
// constructor declared in the class, or this definition will not compile.
MODEL_GENERATOR::MODEL_GENERATOR(std::vector<TRULE<GATOM, TLITERAL<GATOM>>>*,
                                 std::vector<TCONSTRAINT<TLITERAL<GATOM>>>*,
                                 std::vector<TWEAKCONSTRAINT<TLITERAL<GATOM>>>*,
                                 const TCONJUNCTION<TLITERAL<ATOM>>*, const VATOMSET*, const VATOMSET*,
                                 const unsigned*, const COST*, unsigned, MODEL_CALLBACK, CANDIDATE_CALLBACK,
                                 bool, const COST*, bool, bool, bool, bool, unsigned, unsigned,
                                 const std::vector<unsigned>&, const std::vector<unsigned>&) {
    std::cerr << "The model generator is not implemented yet." << std::endl;
    quit(1);
}

// Defaulted outside the class, so the destructor's code is emitted in this translation unit alone.
MODEL_GENERATOR::~MODEL_GENERATOR() = default;
// This and the three members below do nothing, but calls to them need these definitions to link.
void MODEL_GENERATOR::run() {}
void MODEL_GENERATOR::runDeterministic() {}
// Leaves the stream untouched.
void MODEL_GENERATOR::printStatistics(std::ostream&) const {}
void MODEL_GENERATOR::printTimers(std::ostream&) const {}
