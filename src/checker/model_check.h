// The model checker: whether an interpretation of the model generator has an
// unfounded set among its true and must-be-true atoms (the minimality check of a
// candidate, or the partial checks during the search), and the quick re-checks of
// a remembered unfounded set while the search backjumps.
#pragma once

#include <vector>

#include "checker/rule_ranges.h"
#include "core/ginterpret.h"
#include "depgraph/depgraph.h"

// 1 when the interpretation passes (shows no unfounded set), else 0. The check
// mode is `modelCheckMode` ("-OMm="); headCycleFree says the program is known to
// be head-cycle-free. *unfoundedSetFound (when given) is set to 0, and to 1 when
// a check program found an unfounded set, which is then written into
// *unfoundedMask (one byte per ground atom). The interpretation, the rules and the
// graph are only read (the graph fills its lazily computed answers).
int ModelCheck(const GINTERPRET& interpretation, const GroundRules& groundRules, unsigned headCycleFree,
               DEPGRAPH<GATOM>* groundGraph, char** chosenAtoms, char** unfoundedMask, int* unfoundedSetFound);

// 1 when the set in `mask` is still unfounded in the interpretation (no ground rule
// can support one of its atoms from outside it), else 0. Collects into
// `recheckRules` the rules that touch the set but are blocked now, up to the first
// rule that can support it.
int QuickCheckCollect(const char* mask, const GINTERPRET& interpretation, GroundRules& groundRules,
                      std::vector<GroundRule*>& recheckRules);
// The same test over the rules collected before.
int QuickRecheck(const char* mask, const GINTERPRET& interpretation, const std::vector<GroundRule*>& recheckRules);
