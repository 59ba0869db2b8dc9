// The ground atoms of a planning run as plans see them: which are fluents, actions
// and cost atoms, the special atoms "$abs" and "$goal", and the actions of a plan.
#pragma once

#include <vector>

#include "core/ginterpret.h"
#include "core/ground_atom.h"

// One byte per ground atom, 1 for the atoms of one kind.
using AtomMask = std::vector<char>;

extern AtomMask fluentMask;  // f and -f atoms of declared fluents
extern AtomMask actionMask;  // atoms of declared actions
extern AtomMask costMask;    // "$costs_" atoms, when actions have costs
extern GATOM absAtom;        // "$abs": the plan's transitions were abnormal
extern GATOM goalAtom;       // "$goal": the goal holds in the last state

// A set of ground atoms as their ascending indices. A plan is keyed by the set of
// its true action atoms; the time is an argument of each, so equal sets are equal plans.
using GATOMSET = std::vector<unsigned>;

// Classifies every ground atom and finds "$abs" and "$goal"; after grounding.
void classifyPlanAtoms();

// Whether the atom is true in the model (TRUE from must-be-true or from undefined).
inline bool isTrueIn(const GINTERPRET& model, unsigned atom) { return isTrue(model.values[atom]); }

// The action atoms true in the model.
GATOMSET markPlanAtoms(const GINTERPRET& model);

// The time step of a fluent, action or cost atom: the value of its last argument
// (-1 when that is no integer).
int timeOfAtom(const ATOM& atom);
