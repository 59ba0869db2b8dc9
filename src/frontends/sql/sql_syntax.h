// What the SQL parser hands to the translation. The grammar allows only column
// references, numbers and arithmetic in select items, and AND, OR and NOT over
// comparisons in WHERE; the translation handles references, numbers and
// conjunctions of comparisons, so these values keep exactly that much, flat.
#pragma once

#include <string>
#include <vector>

#include "core/option_cells.h"

// One select item or comparison operand.
struct SqlScalar {
    enum Kind {
        ATTRIBUTE,  // a column reference
        NUMBER,     // a numeral, possibly signed
        EXPRESSION  // anything with an operator: not translated
    };
    Kind kind = EXPRESSION;
    std::string qualifier;  // ATTRIBUTE: the correlation, "" when unqualified, "*" for "SELECT *"
    std::string text;       // ATTRIBUTE: the attribute ("" for "*"); NUMBER: the numeral, "-" in front when negated

    static SqlScalar attribute(std::string qualifier, std::string attribute) {
        return {ATTRIBUTE, std::move(qualifier), std::move(attribute)};
    }
    static SqlScalar number(std::string numeral) { return {NUMBER, "", std::move(numeral)}; }
    static SqlScalar expression() { return {}; }
};

// "left op right"; the comparison codes of the scanner are the built-in comparisons
// "==", "!=", "<", ">", "<=", ">=" in that order.
struct SqlComparison {
    BuiltinPredicate predicate = BUILTIN_EQUAL;
    SqlScalar left, right;
    bool negated = false;  // written under NOT
};

// A WHERE clause: its comparisons joined by AND in written order, and whether OR
// joins any of them (OR binds loosest, so it is then the clause's outermost operator).
struct SqlCondition {
    std::vector<SqlComparison> conjuncts;
    bool hasDisjunction = false;
};
