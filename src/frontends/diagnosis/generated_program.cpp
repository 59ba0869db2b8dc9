/*
 * Turns terms, atoms and literals into whole rules and constraints, which go at the end of vectors
 * the caller owns. Appending can reallocate those vectors, so references into them must not be
 * used afterwards.
 */
#include "frontends/diagnosis/generated_program.h"

#include <memory>
#include <string>

TERM indexConstant(size_t i) { return TERM::constant(std::to_string(i)); }

ATOM generatedAtom(std::string_view name, std::initializer_list<TERM> terms) {
    return ATOM(name, std::span<const TERM>(terms.begin(), terms.size()), PREDICATE_NAMES::IDB_PREDICATE);
}

NonGroundLiteral positiveLiteral(ATOM atom) { return NonGroundLiteral(false, std::move(atom)); }
NonGroundLiteral negativeLiteral(ATOM atom) { return NonGroundLiteral(true, std::move(atom)); }

NonGroundBody makeBody(std::initializer_list<NonGroundLiteral> literals) {
    NonGroundBody body;
    // The elements of an initializer_list are const, so each literal is copied into the body, not
    // moved.
    for (const NonGroundLiteral& literal : literals) body.add(literal);
    return body;
}

void appendRule(DiagnosisRules& rules, NonGroundHead head, NonGroundBody body) {
    rules.emplace_back(std::move(head), std::make_unique<NonGroundBody>(std::move(body)));
}

// The null body marks the rule as bodiless, so readers must test it before dereferencing.
void appendBodilessRule(DiagnosisRules& rules, NonGroundHead head) { rules.emplace_back(std::move(head), nullptr); }

void appendConstraint(DiagnosisConstraints& constraints, NonGroundBody body) {
    constraints.emplace_back(std::move(body));
    constraints.back().fromQuery = 1;
}
