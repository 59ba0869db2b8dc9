/*
 * Fills the hypothesis and observation lists from the parser's actions. parseDiagnosisInput runs
 * the parser over the current file, and the store functions route each statement by
 * diagnosisInputKind. For hypotheses they also check that the presence of a weight agrees with
 * diagnosisMode, so file, kind and mode must be set before parsing.
 */
#include "frontends/diagnosis/diagnosis_input.h"

#include <algorithm>
#include <cstdlib>

#include "core/option_cells.h"
#include "frontends/diagnosis/diagnosis.h"
#include "frontends/diagnosis/diagnosis.tab.hpp"
#include "frontends/diagnosis/diagnosis_messages.h"
#include "frontends/diagnosis/diagnosis_scanner.h"
#include "input/parse_error.h"
#include "input/statement_store.h"
#include "input/weights.h"

std::vector<WEIGHTEDATOM> Hypotheses;
std::vector<TLITERAL<ATOM>> Observations;
FILE* diagnosisScannerInput = nullptr;
int diagnosisInputKind = 0;

namespace {

// A weight that does not fit the chosen variant ends the run at once: the problem
// as written cannot be solved as asked.
[[noreturn]] void refuseWeight(const char* message) {
    printParseMessage(message);
    std::exit(1);
}

bool readingObservations() { return diagnosisInputKind == 1; }
bool minimumCostDiagnosis() { return diagnosisMode == 3; }

}  // namespace

int parseDiagnosisInput() {
    // The buffer must outlive the parser call, since its destructor deletes the scanner's state; a
    // null file means standard input.
    DiagnosisScannerBuffer buffer(diagnosisScannerInput ? diagnosisScannerInput : stdin);
    return diagnosisYyparse();
}

ATOM makeDiagnosisAtom(std::string_view name, std::span<const TERM> terms) {
    ATOM atom(name, terms, PREDICATE_NAMES::UNCLASSIFIED);
    makeIDBPredicate(atom);
    return atom;
}

TERM makeDiagnosisInteger(unsigned value) {
    maxIntegerInInput = std::max(maxIntegerInInput, int(value));
    return TERM::integer(int(value));
}

void storeDiagnosisStatement(TLITERAL<ATOM>&& literal) {
    // Observations are handled before the mode test, so an unweighted one is accepted under every
    // variant.
    if (readingObservations()) {
        Observations.push_back(std::move(literal));
        return;
    }
    if (minimumCostDiagnosis()) refuseWeight(diagnosis_messages::kUnweightedHypothesis);
    Hypotheses.push_back(WEIGHTEDATOM{std::move(literal.atom), 0});
}

void storeWeightedDiagnosisStatement(TLITERAL<ATOM>&& literal, unsigned weight) {
    if (readingObservations()) {
        reportParseError(diagnosis_messages::kWeightedObservation);
        return;
    }
    if (!minimumCostDiagnosis()) refuseWeight(diagnosis_messages::kWeightedHypothesis);
    // The call serves only as a check: a weight of 5 is stored as 5, and the translation later
    // multiplies it to 5000.
    weightInThousandths(weight);  // reports and counts a weight whose thousandfold does not fit
    Hypotheses.push_back(WEIGHTEDATOM{std::move(literal.atom), int(weight)});
}
