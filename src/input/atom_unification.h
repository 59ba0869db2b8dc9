// Whether two non-ground atoms can stand for the same ground atom.
#pragma once

#include "core/atom.h"

// True when both atoms have the same predicate and arguments, and some values for
// the variables of both make them equal. The variables of `a` and of `b` are
// apart even where their numbers agree (they come from different statements):
// p(X, a) and p(b, X) unify, p(X, X) and p(a, b) do not.
bool atomsUnify(const ATOM& a, const ATOM& b);
