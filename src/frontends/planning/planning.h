// What the driver uses of the planning front-end: its reader of ".plan" files, the
// hooks around grounding, its two callbacks and its counters.
#pragma once

#include <cstdio>

#include "generator/model_generator.h"

// The ".plan" file being read; set by the driver, which also closes it.
extern FILE* planningScannerInput;
// Security checks of plans made, and those answered from the plan cache.
extern unsigned secureChecksDone;
extern unsigned planCacheHits;

// Reads one ".plan" file into the planning problem; errors are counted in
// parserErrors. Returns 0 when the input was accepted (also after error recovery),
// 2 when the parser's stack was full.
int parsePlanningInput();
// Pre-hook: translates the planning problem into rules with time arguments; ends
// the run with status 1 when the problem cannot be translated.
void translatePlanningProblem();
// Post-hook: classifies the ground atoms for plan printing and the security checks,
// forbids abnormal transitions, and warns when the domain is probably not
// mux-stratified.
void preparePlanChecks();
// Answer-set callback: prints the plan of the answer set and, in the interactive
// mode, asks whether to check it and whether to go on. Without a model (no ground
// rules left) it prints the plan of the atoms true after grounding and returns 0.
int processPlan(MODEL_GENERATOR* generator, const VATOMSET* trueAtoms, const GINTERPRET* interpretation);
// Candidate callback: in secure mode, rejects plans that fail the selected checks.
int acceptSecurePlan(MODEL_GENERATOR* generator, const VATOMSET* trueAtoms, const GINTERPRET* interpretation);
