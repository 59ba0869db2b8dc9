/*
 * Builds aggregate atoms from parsed guards and sets, and rewrites the aggregates of a rule body
 * so that complex sets are computed by auxiliary rules. For each aggregate the rewriting checks
 * its variables, completes its conjunction with the body literals that bind it, and replaces the
 * conjunction by one auxiliary atom where that is needed. The auxiliary predicate is named after a
 * signature of the set, and the shared table PredicateNames tells whether its rule exists already.
 * Errors are reported and parsing goes on with a placeholder or with the aggregate left as it was.
 */
#include "input/aggregates.h"

#include <algorithm>
#include <climits>
#include <map>
#include <memory>

#include "core/aggregate_atom.h"
#include "input/literal_kinds.h"
#include "input/parse_error.h"
#include "input/parse_messages.h"
#include "input/statement_store.h"
#include "input/terms.h"

namespace {

// Renumbers variables from 0 in order of first appearance within one signature.
using Renumbering = std::map<unsigned, unsigned>;

// The prefixes keep kinds apart: constant index 5 gives "$5", integer 5 gives "#5". Variables 7,
// 2, 7 give "_0_1_0", so sets that differ only in variable numbers get the same text. The map must
// be shared by all the terms of one signature.
void appendTermSignature(std::string& out, const TERM& term, Renumbering& renumbering) {
    if (term.isConstant()) {
        out += "$" + std::to_string(term.index);
    } else if (term.isInteger()) {
        out += "#" + std::to_string(term.getInt());
    } else if (term.isVariable()) {
        auto [position, added] = renumbering.try_emplace(term.index, unsigned(renumbering.size()));
        out += "_" + std::to_string(position->second);
    }
}

// Declared ahead because literals and nested aggregates call each other.
void appendLiteralSignature(std::string& out, const NonGroundLiteral& literal, Renumbering& renumbering);

// A nested aggregate is told apart by its guards and its own set, so that two
// different nested aggregates never share an auxiliary predicate.
void appendAggregateSignature(std::string& out, const AGGREGATEATOM& aggregate, Renumbering& renumbering) {
    out += aggregate.lowerInclusive ? "[" : "(";
    appendTermSignature(out, aggregate.lowerGuard, renumbering);
    out += aggregate.upperInclusive ? "]" : ")";
    appendTermSignature(out, aggregate.upperGuard, renumbering);
    if (const AGGREGATEFUNCTION* function = aggregate.getFunction()) {
        out += "{";
        for (const TERM& term : function->variables) appendTermSignature(out, term, renumbering);
        for (const NonGroundLiteral& literal : function->conjunction)
            appendLiteralSignature(out, literal, renumbering);
        out += "}";
    }
}

void appendLiteralSignature(std::string& out, const NonGroundLiteral& literal, Renumbering& renumbering) {
    if (literal.negative) out += "!";
    out += "~" + std::to_string(literal.atom.getPredicate());
    for (const TERM& term : literal.atom.getParams()) appendTermSignature(out, term, renumbering);
    if (literal.atom.isAggregate()) appendAggregateSignature(out, literal.atom.getAggregate(), renumbering);
}

// Reports the error, yet still returns a well-formed guard so that the caller can finish building
// its atom.
AggregateGuard invalidGuard(const char* message) {
    reportParseError(message);
    return {TERM::constant("#invalid_guard#"), true};
}

// A literal that binds its arguments inside an aggregate's conjunction.
bool isPlainBinding(const NonGroundLiteral& literal) {
    return !literal.negative && !isComparison(literal.atom) && !literal.atom.isAggregate();
}

// Returns the first match in the order of the list, or null when no plain literal has the
// variable. The pointer refers into the list and must not outlive a change to it.
template <class LITERALS>
const NonGroundLiteral* firstBindingWith(const LITERALS& literals, const TERM& variable) {
    for (const NonGroundLiteral& literal : literals) {
        if (isPlainBinding(literal) && contains(literal.atom.getParams(), variable)) return &literal;
    }
    return nullptr;
}

// Inserts at the literal's sorted place unless an equal literal is there already.
void insertSorted(std::vector<NonGroundLiteral>& literals, const NonGroundLiteral& literal) {
    // The binary search relies on the list being sorted already, so it may be filled only through
    // this function. Sorting also makes a conjunction's signature independent of the order in
    // which its literals were written.
    auto position = std::lower_bound(literals.begin(), literals.end(), literal);
    if (position == literals.end() || *position != literal) literals.insert(position, literal);
}

bool literalsHaveArgument(const NonGroundBody& literals, const TERM& term) {
    return std::any_of(literals.begin(), literals.end(), [&](const NonGroundLiteral& literal) {
        return contains(literal.atom.getParams(), term);
    });
}

// A variable of the aggregate's conjunction that the rest of the body shares.
bool occursOutsideAggregates(const NonGroundBody& body, const TERM& variable) {
    // An assignment aggregate counts through its lower guard, which holds the assigned variable.
    // What stands inside another aggregate's conjunction does not count.
    for (const NonGroundLiteral& literal : body) {
        const ATOM& atom = literal.atom;
        if (!atom.isAggregate() && contains(atom.getParams(), variable)) return true;
        if (isAssignmentAggregate(atom) && atom.getAggregate().lowerGuard == variable) return true;
    }
    return false;
}

// An auxiliary rule pays off when the conjunction has several literals or
// carries variables besides the aggregated ones.
bool needsAuxiliaryRule(const NonGroundBody& conjunction, const std::vector<TERM>& aggregated) {
    // With X aggregated, a(X) and a(X,3) can stay as they are, while a(X,Y) needs a rule because
    // of Y. An empty conjunction needs none.
    if (conjunction.size() != 1) return conjunction.size() > 1;
    for (const TERM& term : conjunction[0].atom.getParams()) {
        if (term.isVariable() && !contains(aggregated, term)) return true;
    }
    return false;
}

}  // namespace

// Turns strict integer guards into inclusive ones: a lower guard "greater than 3" becomes 4, an
// upper guard "less than 3" becomes 2. A variable has no value yet, so it keeps its own inclusive
// flag.
AggregateGuard makeGuard(const TERM& term, bool inclusive, bool lower) {
    using namespace parse_messages;
    if (term.isVariable()) return {term, inclusive};
    if (!term.isInteger()) return invalidGuard(kGuardNotNumber);
    const int value = term.getInt();
    if (value < 0) return invalidGuard(lower ? kLowerGuardNegative : kUpperGuardNegative);
    if (inclusive) return {term, true};
    // The two strict extremes are refused before the adjustment: INT_MAX + 1 would overflow, and 0
    // - 1 would leave the non-negative range.
    if (lower && value == INT_MAX) return invalidGuard(kLowerGuardMaximal);
    if (!lower && value == 0) return invalidGuard(kUpperGuardZero);
    return {TERM::integer(lower ? value + 1 : value - 1), true};
}

// The defaults span 0 to INT_MAX, the whole range makeGuard accepts, so a missing guard excludes
// no value in it.
AggregateGuard missingLowerGuard() { return {TERM::integer(0), true}; }

AggregateGuard missingUpperGuard() { return {TERM::integer(INT_MAX), true}; }

ATOM makeAggregateAtom(const AggregateGuard& lower, const AggregateGuard& upper,
                       const AGGREGATEPRED& aggregate) {
    const char* kindName = aggregateKindName(aggregate.kind);
    std::unique_ptr<AGGREGATEFUNCTION> function = makeAggregateFunction(aggregate);
    // An unsupported kind still yields an atom, without arguments and unclassified, so the caller
    // gets a result after the error.
    if (!function) {
        reportParseError(std::string(parse_messages::kUnsupportedAggregatePrefix) + kindName);
        return ATOM(kindName, {}, PREDICATE_NAMES::UNCLASSIFIED);
    }
    return ATOM(kindName, std::make_unique<AGGREGATEATOM>(std::move(function), lower.term, lower.inclusive,
                                                          upper.term, upper.inclusive));
}

// Each aggregated variable must occur in the conjunction itself, and neither in an ordinary body
// literal nor in a guard, including the guards of this same aggregate. Other aggregates may reuse
// it inside their own conjunctions. Constants are skipped.
bool aggregateVariablesAreFree(const AGGREGATEFUNCTION& function, const NonGroundBody& body) {
    for (const TERM& term : function.variables) {
        if (!term.isVariable()) continue;
        if (!literalsHaveArgument(function.conjunction, term)) return false;
        for (const NonGroundLiteral& literal : body) {
            const ATOM& atom = literal.atom;
            if (!atom.isAggregate() && contains(atom.getParams(), term)) return false;
            if (atom.isAggregate() &&
                (atom.getAggregate().lowerGuard == term || atom.getAggregate().upperGuard == term))
                return false;
        }
    }
    return true;
}

// Returns the sorted conjunction without duplicates, extended by the body literals it needs for
// binding. The flag is false, with an empty conjunction, once an unsafe variable has been
// reported.
std::pair<NonGroundBody, bool> buildAggregateConjunction(const NonGroundBody& body,
                                                         const NonGroundBody& conjunction) {
    std::vector<NonGroundLiteral> literals;
    for (const NonGroundLiteral& literal : conjunction) insertSorted(literals, literal);

    for (const NonGroundLiteral& literal : conjunction) {
        if (!needsChecking(literal)) continue;
        for (const TERM& term : literal.atom.getParams()) {
            if (term.isVariable() && !firstBindingWith(body, term) && !firstBindingWith(conjunction, term)) {
                reportParseError(parse_messages::kAggregateConjunctionNotSafe);
                return {NonGroundBody(), false};
            }
        }
    }

    // Variables the aggregate's checked literals share with the body are bound there.
    std::vector<TERM> unbound;
    // The variables are gathered first, since inserting into `literals` while walking it would
    // invalidate the loop.
    for (const NonGroundLiteral& literal : literals) {
        if (!needsChecking(literal)) continue;
        for (const TERM& term : literal.atom.getParams()) {
            if (term.isVariable() && !contains(unbound, term)) unbound.push_back(term);
        }
    }
    // With p(Y) in the body and the conjunction q(X), X < Y, X is bound by q(X) and only p(Y) is
    // added. The search covers literals added in earlier rounds, so one binding can serve several
    // variables.
    for (const TERM& variable : unbound) {
        if (firstBindingWith(literals, variable)) continue;
        if (const NonGroundLiteral* binding = firstBindingWith(body, variable))
            insertSorted(literals, *binding);
    }

    NonGroundBody result;
    for (NonGroundLiteral& literal : literals) result.add(std::move(literal));
    return {std::move(result), true};
}

// Sets `atom` in either case; the result says only whether its rule must still be added.
bool makeAggregateAuxRule(const AGGREGATEFUNCTION& function, const NonGroundBody& body,
                          const NonGroundBody& auxConjunction, ATOM& atom) {
    std::vector<TERM> arguments;
    for (const NonGroundLiteral& literal : function.conjunction) {
        for (const TERM& term : literal.atom.getParams()) {
            // Variables shared with the body become leading arguments, which ties the auxiliary
            // atoms to the outer match. For the set X : q(X,Y), r(Y,Z) beside p(Y), the arguments
            // are Y, X; Z is dropped.
            if (term.isVariable() && !contains(function.variables, term) && !contains(arguments, term) &&
                occursOutsideAggregates(body, term))
                arguments.push_back(term);
        }
    }
    arguments.insert(arguments.end(), function.variables.begin(), function.variables.end());
    const std::string name =
        "aux#" + aggregateSignature(function, auxConjunction, unsigned(arguments.size()));
    // Looked up before the atom is built, so that building it cannot affect the answer.
    const bool isNew = !PredicateNames.find(name).second;
    atom = ATOM(name, std::move(arguments), PREDICATE_NAMES::IDB_PREDICATE);
    return isNew;
}

// Aggregated X over q(X,Y), with q as predicate 4 and arity 2, gives "_0~4_0_1|2". The aggregated
// variables come first and so take the lowest numbers. The kind and guards of the aggregate itself
// are left out, so a count and a sum over the same set can share one rule.
std::string aggregateSignature(const AGGREGATEFUNCTION& function, const NonGroundBody& auxConjunction,
                               unsigned arity) {
    std::string signature;
    Renumbering renumbering;
    for (const TERM& term : function.variables) appendTermSignature(signature, term, renumbering);
    for (const NonGroundLiteral& literal : auxConjunction)
        appendLiteralSignature(signature, literal, renumbering);
    return signature + "|" + std::to_string(arity);
}

void rewriteBodyAggregates(NonGroundBody& body) {
    // Adding an auxiliary rule in the middle of a statement must not disturb the numbering of the
    // statement's own variables, so it is saved here.
    const VariableNumbering statement = saveVariableNumbering();
    for (NonGroundLiteral& literal : body) {
        if (!literal.atom.isAggregate()) continue;
        AGGREGATEFUNCTION* function = literal.atom.getAggregate().getFunction();
        if (!aggregateVariablesAreFree(*function, body)) {
            reportParseError(parse_messages::kAggregationVariablesNotFree);
            continue;
        }
        auto [auxConjunction, safe] = buildAggregateConjunction(body, function->conjunction);
        // An unsafe conjunction has been reported already, and a simple one is read directly; both
        // keep the conjunction as parsed.
        if (!safe || !needsAuxiliaryRule(auxConjunction, function->variables)) continue;
        ATOM auxAtom;
        if (makeAggregateAuxRule(*function, body, auxConjunction, auxAtom)) {
            // Aggregates nested in the conjunction are rewritten in the auxiliary rule.
            rewriteBodyAggregates(auxConjunction);
            addRule(NonGroundRule(NonGroundHead{auxAtom},
                                  std::make_unique<NonGroundBody>(std::move(auxConjunction))));
            // Restores from a copy, because a later aggregate of the same body may need the saved
            // numbering again.
            restoreVariableNumbering(VariableNumbering(statement));
        }
        // Done for a reused rule as well: the aggregate then reads the one auxiliary atom in place
        // of its former literals.
        function->conjunction.clear();
        function->conjunction.add(NonGroundLiteral(std::move(auxAtom)));
    }
}
