// Stand-in until the diagnosis front-end exists: a run that needs it fails loudly.
#include <iostream>

#include "core/exit_routines.h"
#include "frontends/diagnosis/diagnosis.h"

std::vector<WEIGHTEDATOM> Hypotheses;
std::vector<TLITERAL<ATOM>> Observations;
FILE* diagnosisScannerInput = nullptr;
int diagnosisInputKind = 0;

namespace {

// Since this never returns, the int functions below need no return statement; quit must therefore
// not return either, or the behaviour would be undefined.
[[noreturn]] void notImplemented() {
    // std::endl flushes the message before the run ends.
    std::cerr << "The diagnosis front-end is not implemented yet." << std::endl;
    quit(1);
}

}  // namespace

// Fails before any input is read, leaving Hypotheses and Observations empty.
int parseDiagnosisInput() { notImplemented(); }
int translateDiagnosis(std::vector<TRULE<ATOM, TLITERAL<ATOM>>>*, std::vector<TCONSTRAINT<TLITERAL<ATOM>>>*,
                       std::vector<TWEAKCONSTRAINT<TLITERAL<ATOM>>>*, std::vector<WEIGHTEDATOM>&,
                       std::vector<TLITERAL<ATOM>>&) {
    notImplemented();
}
int printDiagnosis(MODEL_GENERATOR*, const VATOMSET*, const GINTERPRET*) { notImplemented(); }
