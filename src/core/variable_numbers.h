// The variable numbers a statement uses, for passes that add variables of their own
// or size a substitution.
#pragma once

#include "core/atom.h"

// Raises `highest` to one more than the largest variable number in the atom: its
// arguments, or for an aggregate its guards, set variables and set literals.
void noteVariables(const ATOM& atom, unsigned& highest);
