#include "frontends/sql/sql_query.h"

#include <iterator>
#include <memory>
#include <string>
#include <unordered_map>

#include "core/globals.h"
#include "frontends/sql/sql_errors.h"
#include "frontends/sql/sql_messages.h"
#include "input/statement_store.h"

namespace {

// Auxiliary predicates are numbered through the whole run, so that operands in
// different files never share one.
unsigned auxiliaryCount = 0;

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
    const std::string name = "sql2qo__aux" + std::to_string(auxiliaryCount++);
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
        // The program's own store: it checks safety and the variable limit and
        // turns facts of a predicate that gets its first rule into rules.
        addRule(NonGroundRule(NonGroundHead{ATOM(name, block.head, PREDICATE_NAMES::UNCLASSIFIED)}, std::move(body)));
    }
}
