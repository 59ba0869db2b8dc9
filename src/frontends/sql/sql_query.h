// Translated queries and the set operators between them. A SELECT block becomes
// an SqlBlock: the head arguments and the body of one rule whose head predicate is
// chosen later, by the statement or view the block ends up in. A query is the
// union of its blocks; it becomes rules when it is stored under a name.
//
// EXCEPT and INTERSECT store their right operand under an auxiliary name and add a
// literal over it to every block of the left operand:
//   SELECT a FROM r EXCEPT SELECT b FROM s
//   sql2qo__aux0(X0) :- s(X0).
//   result(X0) :- r(X0), not sql2qo__aux0(X0).
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "core/term.h"
#include "input/program_types.h"

// Moved, never copied: a query passes through every level of nesting around it.
struct SqlBlock {
    std::vector<TERM> head;                 // one argument per select item
    std::vector<NonGroundLiteral> body;     // variables numbered within the block

    SqlBlock() = default;
    SqlBlock(SqlBlock&&) = default;
    SqlBlock& operator=(SqlBlock&&) = default;
};
// A deque, so that a union can add the smaller operand's blocks to the larger one
// at either end.
using SqlQuery = std::deque<SqlBlock>;

enum class SqlSetOperator { UNION, EXCEPT, INTERSECT };

// The operands of a chain of UNION and EXCEPT after its first one, each with the
// operator before it, from the last operand to the second (the grammar reads the
// chain from the right). A deque: a vector would copy its operands when it grows,
// since a deque of blocks does not promise to move without throwing.
struct SqlSetOperand {
    SqlSetOperator before;
    SqlQuery query;
};
using SqlSetChain = std::deque<SqlSetOperand>;

// left op right.
SqlQuery combineQueries(SqlQuery left, SqlSetOperator op, SqlQuery right);
// first op1 q1 op2 q2 ..., grouped from the left as in SQL.
SqlQuery combineChain(SqlQuery first, SqlSetChain chain);

// Appends one rule per block to the program, with head predicate `name`.
void storeQuery(const std::string& name, SqlQuery query);
// Ends the run with status 1 when a relation stored so far reads itself through
// the right operand of EXCEPT: such rules have no single answer.
void refuseRecursionThroughExcept();
// Forgets the rules stored so far, for a process that reads many programs.
void forgetStoredQueries();
