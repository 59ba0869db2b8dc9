// Storing complete statements: rules, facts, constraints and weak constraints are
// checked (equalities propagated, safety, variable limit) and filed in the global
// program. Each store operation ends the statement's variable numbering.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/term.h"
#include "input/program_types.h"

// (weight, level) of a weak constraint; none when its format was rejected.
using WeightLevel = std::pair<TERM, TERM>;

// Files a rule: into the current object's rules, or, for a fact, into its fact
// set. A predicate that gets its first rule has its facts turned into rules.
void addRule(NonGroundRule rule);
// Classifies the atom's predicate as defined by rules; its input facts, when it
// had any, become rules without body.
void makeIDBPredicate(const ATOM& atom);
void addConstraint(NonGroundBody body);
void addWeakConstraint(NonGroundBody body, const std::optional<WeightLevel>& weightLevel);

// Turns the facts of `predicate` in `EDB` into rules without body, appended to
// `Rules`: grounding reads `EDB` only for predicates defined by facts alone.
void moveFactsToRules(unsigned predicate);

// The atom of the strongly negated predicate "-name"; records the predicate.
ATOM newNegatedAtom(std::string_view name, std::span<const TERM> arguments);

// Replaces every variable that a body literal "X == c" equates with a constant
// by that constant: in the head, in all body literals (negative ones included),
// in aggregate guards and aggregate conjunctions.
//   q(X) :- p(X,Y), X == a, not r(X).   becomes   q(a) :- p(a,Y), a == a, not r(a).
void propagateEqualities(NonGroundHead* head, NonGroundBody& body);

// The rules of one rule statement: a single rule, or the facts of a range
// "name(first..last)", made one at a time so a large range is never held twice.
class StatementRules {
  public:
    explicit StatementRules(NonGroundRule&& rule) : rule_(std::move(rule)) {}
    // Reports bounds that are not integers; such a range yields no facts.
    StatementRules(std::string_view name, const TERM& first, const TERM& last);

    // addRule for each rule in order; a strict rule ("!") goes to the default
    // object whatever the current one.
    void store(bool strict);

  private:
    static void storeOne(NonGroundRule&& rule, bool strict);

    std::optional<NonGroundRule> rule_;  // the rule; none for a range
    std::string rangeName_;              // the predicate of a range
    long long first_ = 1, last_ = 0;     // the range's bounds; empty when first_ > last_
};
