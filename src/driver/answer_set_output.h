// Printing of one answer set and of its cost, on the stream the caller gives.
#pragma once

#include <iosfwd>

#include "core/atom_set.h"
#include "core/cost.h"
#include "core/ginterpret.h"

// "{", the shown atoms (input facts under "-facts", then `atoms`, then every atom
// true in `interpretation`) joined by ", ", "}". Either source may be none. The
// caller ends the line. The first answer set printed runs the export hook once.
void printAnswerSet(std::ostream& out, const VATOMSET* atoms, const GINTERPRET* interpretation);

// "Cost ([Weight:Level]): " and "<[w:1],[w:2],...>" (weights in thousandths) up to
// the highest level of CostLevelTable, whose kept levels take the cost's values
// and every other level 0; or "<0>" for no cost or no levels; then a line end.
void printCostLine(std::ostream& out, const COST* cost);
