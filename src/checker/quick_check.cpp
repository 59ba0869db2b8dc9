#include "checker/quick_check.h"

#include "checker/candidate_set.h"
#include "checker/model_check.h"

RuleSupport RuleSupportsUnfoundedSet(const char* mask, const GINTERPRET& I, const GroundRule& rule) {
    bool headInSet = false, trueHeadOutside = false;
    for (GATOM h : *rule.head) {
        const unsigned a = h.getIndex();
        if (mask[a])
            headInSet = true;
        else if (trueOrMustBeTrue(I.values[a]))
            trueHeadOutside = true;
    }
    if (!headInSet) return RULE_IRRELEVANT;
    if (trueHeadOutside) return RULE_BLOCKED;
    if (!rule.body) return RULE_SUPPORTS;
    for (const TLITERAL<GATOM>& l : *rule.body) {
        const unsigned a = l.atom.getIndex();
        if (l.negative ? trueOrMustBeTrue(I.values[a]) : (mask[a] || I.values[a] == FALSE)) return RULE_BLOCKED;
    }
    return RULE_SUPPORTS;
}

int QuickCheckCollect(const char* mask, const GINTERPRET& I, GroundRules& rules,
                      std::vector<GroundRule*>& recheckRules) {
    for (GroundRule& rule : rules) {
        switch (RuleSupportsUnfoundedSet(mask, I, rule)) {
            case RULE_IRRELEVANT:
                break;
            case RULE_BLOCKED:
                recheckRules.push_back(&rule);
                break;
            case RULE_SUPPORTS:
                return 0;
        }
    }
    return 1;
}

int QuickRecheck(const char* mask, const GINTERPRET& I, const std::vector<GroundRule*>& recheckRules) {
    for (const GroundRule* rule : recheckRules) {
        if (RuleSupportsUnfoundedSet(mask, I, *rule) == RULE_SUPPORTS) return 0;
    }
    return 1;
}
