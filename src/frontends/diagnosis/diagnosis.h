// What the driver uses of the diagnosis front-end: its reader of hypothesis and
// observation files, its translation and its answer-set callback.
#pragma once

#include <cstdio>
#include <vector>

#include "core/globals.h"
#include "generator/model_generator.h"

// One hypothesis: its atom and its weight as written (0 without weight).
struct WEIGHTEDATOM {
    ATOM atom;       // the hypothesis atom
    int weight = 0;  // not multiplied by 1000
};

extern std::vector<WEIGHTEDATOM> Hypotheses;        // in reading order; the k-th has index k
extern std::vector<TLITERAL<ATOM>> Observations;    // in reading order
extern FILE* diagnosisScannerInput;                 // the file being read; set and closed by the driver
extern int diagnosisInputKind;                      // 0 hypotheses (".hyp"), 1 observations (".obs")

// Reads diagnosisScannerInput, from its start and with its own line numbers, into
// Hypotheses or Observations. Errors are reported and counted in parserErrors; a
// weight that does not fit the diagnosis variant ends the run with status 1.
// Returns 0 when the file was read to its end, 1 after a syntax error, 2 when the
// parser's stack was full.
int parseDiagnosisInput();

// Extends the program so that each answer set is one diagnosis of the variant that
// frontend (3 abductive, 4 Reiter) and diagnosisMode select; the hypotheses chosen
// are those i with _sol(i) true. A problem the variant cannot handle is refused
// with a message and status 1.
int translateDiagnosis(std::vector<TRULE<ATOM, TLITERAL<ATOM>>>* rules,
                       std::vector<TCONSTRAINT<TLITERAL<ATOM>>>* constraints,
                       std::vector<TWEAKCONSTRAINT<TLITERAL<ATOM>>>* weakConstraints,
                       std::vector<WEIGHTEDATOM>& hypotheses, std::vector<TLITERAL<ATOM>>& observations);

// Answer-set callback: prints the line "Diagnosis:" with the chosen hypotheses,
// once per distinct diagnosis, and counts distinct diagnoses against "-n=". Where
// the translation cannot rule out answer sets that are not subset-minimal, it
// keeps the diagnoses for finishDiagnoses instead.
int printDiagnosis(MODEL_GENERATOR* generator, const VATOMSET* trueAtoms, const GINTERPRET* interpretation);

// Search-end callback: prints the kept diagnoses that have no kept diagnosis as a
// proper subset, in the order found, up to the "-n=" limit.
void finishDiagnoses(MODEL_GENERATOR* generator);
