#include "frontends/sql/sql_query.h"

#include <iostream>
#include <iterator>
#include <memory>
#include <string>
#include <unordered_map>

#include "core/globals.h"
#include "depgraph/depgraph.h"
#include "frontends/sql/sql_errors.h"
#include "frontends/sql/sql_messages.h"
#include "input/statement_store.h"

namespace {

const char* const kAuxiliaryPrefix = "sql2qo__aux";

// Auxiliary predicates are numbered through the whole run, so that operands in
// different files never share one.
unsigned auxiliaryCount = 0;

// Every rule stored for a query in any file: a relation may be read before a later
// statement or file defines it, so a loop can close anywhere.
std::vector<NonGroundRule> storedRules;

const char* operatorName(SqlSetOperator op) { return op == SqlSetOperator::EXCEPT ? "EXCEPT" : "INTERSECT"; }

// Numbers the variables of the rule from 0 in order of first occurrence, as the
// grounder expects; returns how many there are.
unsigned renumberVariables(std::vector<TERM>& head, std::vector<NonGroundLiteral>& body) {
    std::unordered_map<unsigned, unsigned> numbers;
    auto renumber = [&](TERM& term) {
        if (term.isVariable()) term.index = numbers.try_emplace(term.index, unsigned(numbers.size())).first->second;
    };
    for (TERM& term : head) renumber(term);
    for (NonGroundLiteral& literal : body) {
        for (TERM& term : literal.atom.getParams()) renumber(term);
    }
    return unsigned(numbers.size());
}

}  // namespace

SqlQuery combineQueries(SqlQuery left, SqlSetOperator op, SqlQuery right) {
    if (op == SqlSetOperator::UNION) {
        // The smaller operand moves, so that nested unions take linear time.
        if (left.size() < right.size()) {
            right.insert(right.begin(), std::make_move_iterator(left.begin()), std::make_move_iterator(left.end()));
            return right;
        }
        left.insert(left.end(), std::make_move_iterator(right.begin()), std::make_move_iterator(right.end()));
        return left;
    }
    const size_t columns = right.front().head.size();
    for (const SqlBlock& block : left) {
        if (block.head.size() == columns) continue;
        using namespace sql_messages;
        statementError() << kOperandsPrefix << operatorName(op) << kOperandsColumns << std::endl;
        endTranslation(1);
    }
    const std::string name = kAuxiliaryPrefix + std::to_string(auxiliaryCount++);
    storeQuery(name, std::move(right));
    const bool negative = op == SqlSetOperator::EXCEPT;
    for (SqlBlock& block : left)
        block.body.emplace_back(negative, ATOM(name, block.head, PREDICATE_NAMES::UNCLASSIFIED));
    return left;
}

SqlQuery combineChain(SqlQuery first, SqlSetChain chain) {
    for (auto operand = chain.rbegin(); operand != chain.rend(); ++operand)
        first = combineQueries(std::move(first), operand->before, std::move(operand->query));
    return first;
}

void storeQuery(const std::string& name, SqlQuery query) {
    for (SqlBlock& block : query) {
        nextVariableNumber = renumberVariables(block.head, block.body);
        auto body = std::make_unique<NonGroundBody>();
        for (NonGroundLiteral& literal : block.body) body->add(std::move(literal));
        NonGroundRule rule(NonGroundHead{ATOM(name, block.head, PREDICATE_NAMES::UNCLASSIFIED)}, std::move(body));
        storedRules.push_back(rule);
        // The program's own store: it checks safety and the variable limit and
        // turns facts of a predicate that gets its first rule into rules.
        addRule(std::move(rule));
    }
}

// EXCEPT is the only source of negation, so a negative edge inside a component of
// the rules' dependency graph is a relation that reads itself through EXCEPT.
void refuseRecursionThroughExcept() {
    DEPGRAPH<ATOM> graph(storedRules, {}, DG_PREDICATE_LEVEL | DG_NEGATIONS_AND_DISJUNCTIONS);
    for (unsigned k = 0; k < graph.componentCount(); ++k) {
        if (graph.isStratified(k)) continue;
        // Auxiliary relations are the translation's own; name one the user wrote.
        std::string_view relation;
        for (unsigned predicate : graph.componentMembers(k)) {
            relation = PredicateNames.getItem(predicate).view();
            if (!relation.starts_with(kAuxiliaryPrefix)) break;
        }
        using namespace sql_messages;
        std::cerr << kRelationPrefix << relation << kReadsItselfThroughExcept << std::endl;
        endTranslation(1);
    }
}

void forgetStoredQueries() { storedRules.clear(); }
