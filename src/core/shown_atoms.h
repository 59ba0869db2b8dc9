// Which atoms the answer-set output shows, and in which form. Atoms of internal
// predicates never appear; "-filter=" and "-pfilter=" narrow the rest; under objects
// an atom prints without its object identifier.
#pragma once

#include <string>

#include "core/atom.h"

// Whether atoms of the predicate are shown: it is not internal, and either no filter
// is given, or its name without a leading "-" is in FilterNames, or its name has no
// leading "-" and is in PositiveFilterNames.
bool isPredicateShown(unsigned predicate);

// Appends the atom in the form of the answer-set output, without its last
// `trailing` arguments (such as a plan's time step).
void appendShownAtom(std::string& out, const ATOM& atom, unsigned trailing = 0);
