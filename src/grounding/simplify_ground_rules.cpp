// Simplification of the ground rules once every component is grounded: atoms
// derived true in later components settle rules made earlier.
#include <algorithm>

#include "core/globals.h"
#include "grounding/grounding.h"

/*
 * Removes the ground rules with a true head atom or a true negative body atom
 * (each replaced by the former last rule, which is examined next), erases the true
 * positive literals from the other bodies, and makes the committed undefined atoms
 * exactly the head atoms of the remaining rules.
 */
void GROUNDING::simplifyGroundRules() {
    auto isTrue = [this](GATOM g) { return (store_.flags(store_.storedAtom(g)) & COMMITTED_TRUE) != 0; };
    std::vector<std::vector<uint32_t>> undefined(PredicateNames.size());
    size_t i = 0;
    while (i < GroundRules.size()) {
        TRULE<GATOM, TLITERAL<GATOM>>& rule = GroundRules[i];
        bool satisfied = std::any_of(rule.head->begin(), rule.head->end(), isTrue);
        if (!satisfied && rule.body) {
            satisfied = std::any_of(rule.body->firstNegative(), rule.body->end(),
                                    [&](const TLITERAL<GATOM>& l) { return isTrue(l.atom); });
        }
        if (satisfied) {
            if (i + 1 != GroundRules.size()) GroundRules[i] = std::move(GroundRules.back());
            GroundRules.pop_back();
            continue;
        }
        for (GATOM g : *rule.head) {
            const StoredAtom atom = store_.storedAtom(g);
            if (atom.found()) undefined[atom.predicate].push_back(atom.atom);
        }
        if (rule.body)
            rule.body->eraseIf([&](const TLITERAL<GATOM>& l) { return !l.negative && isTrue(l.atom); });
        ++i;
    }
    for (unsigned p = 0; p < undefined.size(); ++p) {
        if (PredicateAtoms* atoms = store_.of(p)) atoms->replaceCommittedUndefined(std::move(undefined[p]));
    }
}
