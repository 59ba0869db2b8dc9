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

// Reads one ".plan" file into the planning problem; errors are counted in parserErrors.
void parsePlanningInput();
// Pre-hook: translates the planning problem into rules with time arguments.
void translatePlanningProblem();
// Post-hook: prepares plan printing and the security checks after grounding.
void preparePlanChecks();
// Answer-set callback: prints the plan of the answer set.
int processPlan(MODEL_GENERATOR* generator, const VATOMSET* trueAtoms, const GINTERPRET* interpretation);
// Candidate callback: rejects plans that fail the selected security checks.
int acceptSecurePlan(MODEL_GENERATOR* generator, const VATOMSET* trueAtoms, const GINTERPRET* interpretation);
