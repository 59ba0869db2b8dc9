#include "input/query.h"

#include <algorithm>
#include <iostream>

#include "core/globals.h"
#include "core/option_cells.h"
#include "core/text_forms.h"
#include "input/literal_kinds.h"
#include "input/parse_error.h"
#include "input/parse_messages.h"
#include "input/safety.h"
#include "input/terms.h"

std::unique_ptr<NonGroundBody> query;

namespace {

constexpr int kBraveReasoning = 1;
constexpr int kCautiousReasoning = 2;

void printLiterals(std::ostream& out, const NonGroundBody& body) {
    print_list(out, body.begin(), body.end(), ", ");
}

void appendQueryConstraint(NonGroundBody&& body) {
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
    if (!isConjunctionSafe(body))
        reportParseError(parse_messages::kQueryNotSafe);
    else if (tooManyVariables())
        reportParseError(parse_messages::kQueryTooManyVariables);
    resetVariableNumbering();
    query = std::make_unique<NonGroundBody>(std::move(body));
}

bool processQuery() {
    if (!query) {
        if (frontend != kBraveReasoning && frontend != kCautiousReasoning) return true;
        std::cerr << "No query supplied. Cannot continue." << std::endl;
        return false;
    }
    // A literal is ground when none of its arguments is a variable.
    auto isGround = [](const NonGroundLiteral& literal) {
        const std::vector<TERM>& arguments = argumentsOf(literal.atom);
        return std::none_of(arguments.begin(), arguments.end(), [](const TERM& t) { return t.isVariable(); });
    };
    bool ground = true;
    unsigned largestVariable = 0;
    for (const NonGroundLiteral& literal : *query) {
        for (const TERM& term : argumentsOf(literal.atom)) {
            if (term.isVariable()) {
                ground = false;
                largestVariable = std::max(largestVariable, term.index);
            }
        }
    }
    if (!ground) queryIsGround = 0;

    if (frontend == kCautiousReasoning) {
        if (ground) appendQueryConstraint(NonGroundBody(*query));
    } else {
        if (frontend != kBraveReasoning && !ground) {
            std::cerr << "Non-ground queries are only supported with brave and cautious reasoning."
                      << std::endl;
            return false;
        }
        for (const NonGroundLiteral& literal : *query) {
            if (!isGround(literal)) continue;
            NonGroundBody flipped;
            flipped.add(NonGroundLiteral(!literal.negative, literal.atom));
            appendQueryConstraint(std::move(flipped));
        }
    }

    if (!ground) {
        std::vector<TERM> variables;
        for (unsigned number = 0; number <= largestVariable; ++number)
            variables.push_back(TERM::variable(number));
        ATOM head("#query", std::move(variables), PREDICATE_NAMES::IDB_PREDICATE);
        Rules.emplace_back(NonGroundHead{std::move(head)}, std::make_unique<NonGroundBody>(*query));
    }
    return true;
}
