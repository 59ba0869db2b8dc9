// Queries ("a, not b?", "p(X, a)?"): the parser keeps the last one; after all
// input is read, processQuery turns it into program parts for the chosen kind of
// reasoning.
#pragma once

#include <memory>

#include "input/program_types.h"

// The query of the program, or none.
extern std::unique_ptr<NonGroundBody> query;

// The statement "BODY?": a later query replaces an earlier one (with a notice on
// standard output); an unsafe query or one with too many variables is reported.
// Its aggregates are checked and given auxiliary rules as in rules, for its
// evaluation; `query` keeps them as written.
void storeQuery(NonGroundBody&& body);

// Brave and cautious reasoning need a query. A ground query becomes constraints
// (marked as made from the query); a query with variables becomes the rule
//   #query(_0,...,_m) :- QUERY.
// over its variables in increasing number (those local to an aggregate left
// out), whose instances the answer callbacks collect. False after a message on
// standard error: the run must end.
bool processQuery();
