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

extern std::vector<WEIGHTEDATOM> Hypotheses;        // in reading order
extern std::vector<TLITERAL<ATOM>> Observations;    // in reading order
extern FILE* diagnosisScannerInput;                 // the file being read; set and closed by the driver
extern int diagnosisInputKind;                      // 0 hypotheses (".hyp"), 1 observations (".obs")

// Reads one file from diagnosisScannerInput into Hypotheses or Observations.
int parseDiagnosisInput();
// Adds the rules of the diagnosis variant selected by frontend and diagnosisMode.
int translateDiagnosis(std::vector<TRULE<ATOM, TLITERAL<ATOM>>>* rules,
                       std::vector<TCONSTRAINT<TLITERAL<ATOM>>>* constraints,
                       std::vector<TWEAKCONSTRAINT<TLITERAL<ATOM>>>* weakConstraints,
                       std::vector<WEIGHTEDATOM>& hypotheses, std::vector<TLITERAL<ATOM>>& observations);
// Answer-set callback: prints the diagnosis of the answer set.
int printDiagnosis(MODEL_GENERATOR* generator, const VATOMSET* trueAtoms, const GINTERPRET* interpretation);
