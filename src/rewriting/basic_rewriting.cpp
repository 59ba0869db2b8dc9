#include "rewriting/basic_rewriting.h"

#include <algorithm>
#include <cstdint>
#include <unordered_set>

#include "core/exit_routines.h"
#include "core/option_cells.h"

namespace {

using BODY = TCONJUNCTION<TLITERAL<ATOM>>;

// Negative literals a head atom is compared with one by one, without hashing.
constexpr size_t SCANNED_NEGATIVES = 16;

// The pass's options and result flags.
struct BasicRewriting {
    bool simplify;        // "-ORb"
    bool dropImpossible;  // "-ORb" with "-ORdr"
    int& usesBuiltins;
    int& usesAggregates;

    void noteKind(PREDICATE_NAMES::TYPE type) {
        if (type == PREDICATE_NAMES::BUILTIN_PREDICATE) usesBuiltins = 1;
        if (type == PREDICATE_NAMES::AGGREGATE_PREDICATE) usesAggregates = 1;
    }

    // The positive literals: false when one of them is over a never-defined
    // predicate and the whole statement is to be erased (the rest is not looked at).
    bool keepAfterPositiveLiterals(const BODY& body) {
        for (auto literal = body.begin(); literal != body.firstNegative(); ++literal) {
            const PREDICATE_NAMES::TYPE type = literal->atom.getType();
            if (dropImpossible && type == PREDICATE_NAMES::UNCLASSIFIED) return false;
            noteKind(type);
        }
        return true;
    }

    // The negative literals: those over never-defined predicates are true and dropped.
    void simplifyNegativeLiterals(BODY& body) {
        body.eraseIf([&](const TLITERAL<ATOM>& literal) {
            if (!literal.negative) return false;
            const PREDICATE_NAMES::TYPE type = literal.atom.getType();
            if (simplify && type == PREDICATE_NAMES::UNCLASSIFIED) return true;
            // A query's literal "1 < 2" becomes the constraint ":- not 1 < 2.": a
            // negated built-in needs the grounder as much as a positive one.
            noteKind(type);
            return false;
        });
    }

    // Whether the rule stays; a rule whose head empties moves to the constraints.
    bool rewriteRule(TRULE<ATOM, TLITERAL<ATOM>>& rule,
                     std::vector<TCONSTRAINT<TLITERAL<ATOM>>>& constraints) {
        if (!rule.body) return true;
        if (!keepAfterPositiveLiterals(*rule.body)) return false;
        simplifyNegativeLiterals(*rule.body);
        if (!simplify) return true;
        if (rule.body->empty()) {
            rule.body.reset();
            return true;
        }
        if (rule.head) {
            // Past a few negative literals, their hashes spare most head atoms the scan.
            std::unordered_set<uint64_t> negatedHashes;
            if (rule.body->negativeCount() > SCANNED_NEGATIVES) {
                for (auto literal = rule.body->firstNegative(); literal != rule.body->end(); ++literal)
                    negatedHashes.insert(atomHashValue(literal->atom));
            }
            auto negatedInBody = [&](const ATOM& atom) {
                if (!negatedHashes.empty() && !negatedHashes.contains(atomHashValue(atom))) return false;
                return std::any_of(rule.body->firstNegative(), rule.body->end(),
                                   [&](const TLITERAL<ATOM>& literal) { return literal.atom == atom; });
            };
            rule.head->erase(std::remove_if(rule.head->begin(), rule.head->end(), negatedInBody),
                             rule.head->end());
        }
        if (rule.head && !rule.head->empty()) return true;
        constraints.emplace_back(std::move(*rule.body));
        return false;
    }

    bool rewriteConstraint(TCONSTRAINT<TLITERAL<ATOM>>& constraint) {
        if (!keepAfterPositiveLiterals(constraint)) return false;
        simplifyNegativeLiterals(constraint);
        if (simplify && constraint.empty()) quit(0);
        return true;
    }
};

// Keeps, in order, the elements for which `keep` (which may change them) holds.
template <class T, class KEEP>
void filterInPlace(std::vector<T>& elements, KEEP&& keep) {
    size_t kept = 0;
    for (size_t i = 0; i < elements.size(); ++i) {
        if (!keep(elements[i])) continue;
        if (kept != i) elements[kept] = std::move(elements[i]);
        ++kept;
    }
    elements.erase(elements.begin() + kept, elements.end());
}

}  // namespace

void basicRewriting(std::vector<TRULE<ATOM, TLITERAL<ATOM>>>& rules,
                    std::vector<TCONSTRAINT<TLITERAL<ATOM>>>& constraints,
                    std::vector<TWEAKCONSTRAINT<TLITERAL<ATOM>>>& weakConstraints, int* usesBuiltins,
                    int* usesAggregates) {
    *usesBuiltins = 0;
    *usesAggregates = 0;
    BasicRewriting pass{optBasicRewriting != 0, optBasicRewriting && optDeleteFalseBodyRules, *usesBuiltins,
                        *usesAggregates};
    filterInPlace(rules,
                  [&](TRULE<ATOM, TLITERAL<ATOM>>& rule) { return pass.rewriteRule(rule, constraints); });
    filterInPlace(constraints, [&](TCONSTRAINT<TLITERAL<ATOM>>& constraint) {
        return pass.rewriteConstraint(constraint);
    });
    for (const auto& weakConstraint : weakConstraints) {
        for (auto literal = weakConstraint.begin(); literal != weakConstraint.firstNegative(); ++literal)
            pass.noteKind(literal->atom.getType());
    }
}
