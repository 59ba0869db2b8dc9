// Overriding. A descendant that derives the complement of an atom an object
// defines switches that definition off, instance by instance:
//   __ovrflies(animal, X0) :- -flies(X1, X0), __prec(X1, animal).
// says which instances of animal's flies are overridden, and a rule of animal
// all of whose head atoms some descendant may override is guarded:
//   __ovr0(animal, X) :- __ovrflies(animal, X).
//   flies(animal, X) :- wings(X), not __ovr0(animal, X).
#pragma once

#include "core/object_definition.h"
#include "core/term.h"
#include "input/program_types.h"

// The predicate of the precedence facts: __prec(o, a) says that a is an ancestor of o.
inline constexpr const char* PRECEDENCE_PREDICATE = "__prec";

// One __ovr rule into `Rules` for each predicate of the object's overridden atoms.
void addOverrideRules(const OID& object);

// Whether some descendant may override every head atom of the rule (tested on the
// head as parsed, before object arguments are added).
bool isOverridable(const OID& object, const NonGroundRule& rule);

// Guards a rule of `object` (head already with object arguments) by the next
// numbered __ovr predicate and adds that predicate's rule to `Rules`.
void guardAgainstOverride(const TERM& object, NonGroundRule& rule);
