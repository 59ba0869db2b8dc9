#include "input/query.h"

#include <algorithm>
#include <iostream>
#include <set>
#include <vector>

#include "core/globals.h"
#include "core/option_cells.h"
#include "core/text_forms.h"
#include "input/aggregates.h"
#include "input/literal_kinds.h"
#include "input/parse_error.h"
#include "input/parse_messages.h"
#include "input/safety.h"
#include "input/terms.h"

std::unique_ptr<NonGroundBody> query;

namespace {

constexpr int kBraveReasoning = 1;
constexpr int kCautiousReasoning = 2;

// The query as it is evaluated: its aggregates rewritten as in rules, so that an
// aggregate over several literals or over variables of the rest of the query
// gets its auxiliary predicate. None when the query has no aggregate: it is then
// evaluated as written. `query` keeps the written form for the texts that show it.
std::unique_ptr<NonGroundBody> evaluatedQuery;

bool hasAggregate(const NonGroundBody& body) {
    return std::any_of(body.begin(), body.end(),
                       [](const NonGroundLiteral& literal) { return literal.atom.isAggregate(); });
}

// Whether a variable occurs in the literal. Of an aggregate's set, the variables
// it aggregates over count only with `aggregatedToo`; its other variables come
// from the rest of the query.
bool hasVariables(const NonGroundLiteral& literal, bool aggregatedToo) {
    auto isVariable = [](const TERM& term) { return term.isVariable(); };
    const ATOM& atom = literal.atom;
    if (!atom.isAggregate()) return std::ranges::any_of(atom.getParams(), isVariable);
    const AGGREGATEATOM& aggregate = atom.getAggregate();
    if (aggregate.lowerGuard.isVariable() || aggregate.upperGuard.isVariable()) return true;
    const AGGREGATEFUNCTION* function = aggregate.getFunction();
    if (!function) return false;
    for (const NonGroundLiteral& element : function->conjunction) {
        for (const TERM& term : element.atom.getParams()) {
            if (term.isVariable() && (aggregatedToo || !contains(function->variables, term))) return true;
        }
    }
    return false;
}

// A literal is ground when no variable of the query reaches it.
bool isGroundLiteral(const NonGroundLiteral& literal) { return !hasVariables(literal, false); }

// The variables that answer a query, in increasing number: the arguments of its
// literals (anonymous ones too) and its aggregates' guards. Variables local to an
// aggregate have no value of their own.
std::vector<TERM> answerVariables(const NonGroundBody& body) {
    std::set<unsigned> numbers;
    for (const NonGroundLiteral& literal : body) {
        if (literal.atom.isAggregate()) {
            const AGGREGATEATOM& aggregate = literal.atom.getAggregate();
            for (const TERM* guard : {&aggregate.lowerGuard, &aggregate.upperGuard}) {
                if (guard->isVariable()) numbers.insert(guard->index);
            }
            continue;
        }
        for (const TERM& term : literal.atom.getParams()) {
            if (term.isVariable()) numbers.insert(term.index);
        }
    }
    std::vector<TERM> variables;
    for (unsigned number : numbers) variables.push_back(TERM::variable(number));
    return variables;
}

void printLiterals(std::ostream& out, const NonGroundBody& body) {
    print_list(out, body.begin(), body.end(), ", ");
}

// A literal that is ground as an answer may still hold an aggregate's own
// variables; its constraint then needs the grounder like any constraint with
// variables read from the input.
void appendQueryConstraint(NonGroundBody&& body) {
    auto anyVariable = [](const NonGroundLiteral& literal) { return hasVariables(literal, true); };
    if (std::ranges::any_of(body, anyVariable)) constraintsAreGround = 0;
    TCONSTRAINT<NonGroundLiteral> constraint(std::move(body));
    constraint.fromQuery = 1;
    Constraints.push_back(std::move(constraint));
}

}  // namespace

void storeQuery(NonGroundBody&& body) {
    if (query) {
        std::cout << "Query ";
        printLiterals(std::cout, body);
        std::cout << " replaces ";
        printLiterals(std::cout, *query);
        std::cout << "." << std::endl;
    }
    std::unique_ptr<NonGroundBody> evaluated;
    if (hasAggregate(body)) {
        evaluated = std::make_unique<NonGroundBody>(body);
        rewriteBodyAggregates(*evaluated);
    }
    if (!isConjunctionSafe(evaluated ? *evaluated : body))
        reportParseError(parse_messages::kQueryNotSafe);
    else if (tooManyVariables())
        reportParseError(parse_messages::kQueryTooManyVariables);
    resetVariableNumbering();
    query = std::make_unique<NonGroundBody>(std::move(body));
    evaluatedQuery = std::move(evaluated);
}

bool processQuery() {
    if (!query) {
        if (frontend != kBraveReasoning && frontend != kCautiousReasoning) return true;
        std::cerr << "No query supplied. Cannot continue." << std::endl;
        return false;
    }
    const NonGroundBody& evaluated = evaluatedQuery ? *evaluatedQuery : *query;
    const bool ground = std::all_of(evaluated.begin(), evaluated.end(), isGroundLiteral);
    if (!ground) queryIsGround = 0;

    if (frontend == kCautiousReasoning) {
        if (ground) appendQueryConstraint(NonGroundBody(evaluated));
    } else {
        if (frontend != kBraveReasoning && !ground) {
            std::cerr << "Non-ground queries are only supported with brave and cautious reasoning."
                      << std::endl;
            return false;
        }
        for (const NonGroundLiteral& literal : evaluated) {
            if (!isGroundLiteral(literal)) continue;
            NonGroundBody flipped;
            flipped.add(NonGroundLiteral(!literal.negative, literal.atom));
            appendQueryConstraint(std::move(flipped));
        }
    }

    if (!ground) {
        ATOM head("#query", answerVariables(evaluated), PREDICATE_NAMES::IDB_PREDICATE);
        Rules.emplace_back(NonGroundHead{std::move(head)}, std::make_unique<NonGroundBody>(evaluated));
    }
    return true;
}
