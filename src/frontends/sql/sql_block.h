// The translation of one SELECT block into a rule. FROM registers the block's
// correlations; the select list and the WHERE clause bind the attributes they
// reference to variables, equalities unify bindings (joins), other comparisons
// become built-in literals. The result has one body literal per correlation over
// its relation's schema, in ascending correlation order, then the comparisons.
//
//   DATALOG SCHEMA emp(name, dno), dept(dnum, boss);
//   SELECT name, boss FROM emp, dept WHERE dno = dnum AND dnum <> 3;
//   head (X0, X1)  body  dept(X3, X1), emp(X0, X3), X3 != 3
//
// Errors in the block end the run with a message and the status of the error.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "frontends/sql/sql_query.h"
#include "frontends/sql/sql_schemas.h"
#include "frontends/sql/sql_syntax.h"

class SqlBlockTranslator {
  public:
    explicit SqlBlockTranslator(const SqlSchemas& schemas) : schemas_(schemas) {}

    // A FROM item: relation `relation` under the name `correlation` (the relation's
    // own name when it has no alias). A name given twice ends the run with status 8.
    void registerCorrelation(const std::string& correlation, const std::string& relation);

    // Translates the block whose FROM items are registered, and starts the next one.
    SqlBlock translate(const std::vector<SqlScalar>& selectList, const SqlCondition& where);

  private:
    struct Comparison {
        BuiltinPredicate predicate;
        TERM left, right;
    };

    std::string resolveAttribute(const std::string& attribute) const;
    TERM bindAttribute(const SqlScalar& reference);
    TERM evaluateScalar(const SqlScalar& scalar);
    void evaluateCondition(const SqlCondition& where);
    // The variable's class representative, or the constant bound to its class.
    TERM resolve(TERM term);
    void unifyBindings(TERM a, TERM b);
    SqlBlock emit();
    void clear();

    const SqlSchemas& schemas_;
    std::map<std::string, std::string> correlations_;                       // correlation -> relation
    std::map<std::string, std::vector<std::string>> relationCorrelations_;  // relation -> correlations, in order
    std::map<std::string, std::map<std::string, TERM>> bindings_;            // correlation -> attribute -> term
    std::vector<TERM> selectList_;                                          // one term per select item
    std::vector<Comparison> comparisons_;                                   // comparisons other than "="
    // Variables unified by "=" form classes: each variable points to another of
    // its class, a representative to itself; a class equated with a constant
    // keeps the constant at its representative.
    std::vector<unsigned> representative_;
    std::vector<TERM> classConstant_;  // null term: no constant
};
