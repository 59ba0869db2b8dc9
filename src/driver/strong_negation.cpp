/*
 * Forbids each strongly negated predicate from holding together with its positive twin. One pass
 * over strongNegationPredicates finds the twin by name, builds two positive literals over the same
 * variables and appends them as one constraint to Constraints. The set of constrained predicates
 * outlives the call, so a repeated call adds only the pairs still lacking one.
 */
#include "driver/strong_negation.h"

#include <iostream>
#include <set>

#include "core/exit_routines.h"
#include "core/globals.h"
#include "core/option_cells.h"

namespace {

// The strongly negated predicates whose constraint is in place already.
std::set<unsigned> constrainedPredicates;

// A positive body literal of the predicate `name` over the variables.
TLITERAL<ATOM> literalOf(std::string_view name, std::span<const TERM> variables) {
    ATOM atom;
    ATOM::getAtomByPredName(name, variables, atom);
    return TLITERAL<ATOM>(std::move(atom));
}

}  // namespace

void addStrongNegationConstraints() {
    bool arityClash = false;
    std::vector<TERM> variables;
    for (unsigned negated : strongNegationPredicates) {
        const std::string_view negatedName = PredicateNames.getItem(negated).view();
        // Dropping the first character gives the twin's name: "-p" yields "p".
        const std::string_view positiveName = negatedName.substr(1);
        const unsigned arity = PredicateNames.getArity(negated);
        const auto [positive, known] = PredicateNames.find(positiveName);
        if (known && PredicateNames.getArity(positive) != arity) {
            std::cerr << positiveName << " and " << negatedName << " seen with different arities ("
                      << PredicateNames.getArity(positive) << " and " << arity << ", respectively)."
                      << std::endl;
            arityClash = true;
            continue;
        }
        // Sized by the arity: a predicate may have more arguments than a rule may have variables.
        variables.clear();
        for (unsigned i = 0; i < arity; ++i) variables.push_back(TERM::variable(i));
        // This comes before the classification test, so even a pair skipped there marks the
        // constraints as non-ground.
        if (arity > 0) constraintsAreGround = 0;
        if (PredicateNames.getType(negated) == PREDICATE_NAMES::UNCLASSIFIED || !known ||
            PredicateNames.getType(positive) == PREDICATE_NAMES::UNCLASSIFIED)
            continue;
        // Recorded only after the classification test, so a pair skipped there can still get its
        // constraint in a later call.
        if (!constrainedPredicates.insert(negated).second) continue;
        TCONSTRAINT<TLITERAL<ATOM>> constraint;
        constraint.add(literalOf(positiveName, variables));
        constraint.add(literalOf(negatedName, variables));
        Constraints.push_back(std::move(constraint));
    }
    if (arityClash) quit(1);
}
