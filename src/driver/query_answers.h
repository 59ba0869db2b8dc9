// Brave and cautious reasoning: the verdict of a ground query and the answers of a
// non-ground one, collected by the answer-set callbacks and printed at exit.
#pragma once

#include <iosfwd>
#include <memory>

#include "core/atom_set.h"
#include "core/ginterpret.h"

// Set once a callback has printed the verdict of a ground query; the exit routine then prints none.
extern int verdictPrinted;
// Answers of a non-ground query: entry i is true when the "#query" atom with ground
// index i is an answer (brave: in some answer set; cautious: in all). None until the
// first answer set.
extern std::unique_ptr<GINTERPRET> queryAnswers;

// Writes the query's literals joined by ", " (nothing without a query).
void printQueryText(std::ostream& out);

// One line per answer, its "#query" arguments joined by ", ": first the "#query" atoms
// among `atoms` (derived true by grounding), then every ground "#query" atom true in `answers`.
void printQueryAnswers(std::ostream& out, const VATOMSET& atoms, const GINTERPRET& answers);

// The verdict still due at a successful exit under "-brave" or "-cautious": the ground
// query is bravely false or cautiously true, or the collected answers of a non-ground
// query, or "No stable model found." when no answer set came. Installed into the exit routine.
void printFinalVerdict();
