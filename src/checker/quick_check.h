// The verdict of one ground rule on a remembered unfounded set, for the quick
// re-checks while the search backjumps.
#pragma once

#include "checker/check_rules.h"
#include "core/ginterpret.h"

enum RuleSupport {
    RULE_IRRELEVANT = 0,  // no head atom in the set
    RULE_BLOCKED = 1,     // a true or must-be-true head atom outside the set, a false body, or a positive body atom in the set
    RULE_SUPPORTS = 2     // can support an atom of the set from outside
};

// The verdict of rule r of `rules` on the set in `mask` (one byte per atom).
RuleSupport RuleSupportsUnfoundedSet(const char* mask, const GINTERPRET& interpretation, const CheckRules& rules,
                                     uint32_t r);
