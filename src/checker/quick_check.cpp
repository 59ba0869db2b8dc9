/*
 * Classifies one rule against a masked atom set, scanning all head atoms first and then the body
 * up to its first blocking atom.
 */
#include "checker/quick_check.h"

#include "checker/candidate_set.h"

RuleSupport RuleSupportsUnfoundedSet(const char* mask, const GINTERPRET& I, const CheckRules& rules, uint32_t r) {
    bool headInSet = false, trueHeadOutside = false;
    for (uint32_t h : rules.head(r)) {
        if (mask[h])
            headInSet = true;
        else if (trueOrMustBeTrue(I.values[h]))
            trueHeadOutside = true;
    }
    if (!headInSet) return RULE_IRRELEVANT;
    // Tested after irrelevance, because QuickCheckCollect keeps blocked rules for later rechecks.
    if (trueHeadOutside) return RULE_BLOCKED;
    for (uint32_t a : rules.positiveBody(r)) {
        // An undefined body atom outside the set does not block, so the rule still counts as
        // support.
        if (mask[a] || I.values[a] == FALSE) return RULE_BLOCKED;
    }
    for (uint32_t a : rules.negativeBody(r)) {
        if (trueOrMustBeTrue(I.values[a])) return RULE_BLOCKED;
    }
    return RULE_SUPPORTS;
}
