// The model checker's entry points used by the model generator: the minimality
// check of a candidate or partial interpretation, and the quick re-checks of a
// remembered unfounded set while the search backjumps.
#pragma once

#include <vector>

#include "core/ginterpret.h"
#include "core/rule.h"
#include "depgraph/depgraph.h"

// 1 when the interpretation has no unfounded set among its true atoms, else 0.
// With an unfounded set found by the satisfiability route, writes it into
// *unfoundedMask and sets *unfoundedSetFound.
int ModelCheck(const GINTERPRET& interpretation, const std::vector<TRULE<GATOM, TLITERAL<GATOM>>>& groundRules,
               unsigned headCycleFree, DEPGRAPH<GATOM>* groundGraph, char** chosenAtoms, char** unfoundedMask,
               int* unfoundedSetFound);

// Non-zero when the set in `mask` is still unfounded in the interpretation;
// collects the rules that decide it into `recheckRules`.
int QuickCheckCollect(const char* mask, const GINTERPRET& interpretation,
                      std::vector<TRULE<GATOM, TLITERAL<GATOM>>>& groundRules,
                      std::vector<TRULE<GATOM, TLITERAL<GATOM>>*>& recheckRules);
// The same over the rules collected before.
int QuickRecheck(const char* mask, const GINTERPRET& interpretation,
                 const std::vector<TRULE<GATOM, TLITERAL<GATOM>>*>& recheckRules);
