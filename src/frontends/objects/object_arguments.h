// Object arguments. Under objects, a predicate that occurs together with its
// complement ("p" and "-p") is object-indexed: only such predicates can be
// overridden, so only their atoms carry the object that defines them as an extra
// first argument. A body literal of such a predicate ranges over every object:
//   q(X) :- p(X), not r(X).   becomes   q(X) :- p(_1, X), not __projr(X).
// when p and r are object-indexed, with the rule  __projr(_0) :- r(_1, _0).
#pragma once

#include "core/atom.h"
#include "core/term.h"
#include "input/program_types.h"

bool isObjectIndexed(unsigned predicate);

// Makes `object` the atom's first argument; the predicate's recorded arity grows
// to match.
void addObjectArgument(ATOM& atom, const TERM& object);

// One more than the largest variable number of the body (0 without variables):
// the first number free for variables of the pass's own.
unsigned firstFreeVariable(const NonGroundBody& body);

// Gives each positive literal of an object-indexed predicate a fresh variable as
// its object argument, numbered from `firstFree`, and replaces each negative one,
// and each such literal inside an aggregate's set, by its projection over all
// objects, adding the projection's rule to `Rules` the first time it is needed.
void rewriteBodyForObjects(NonGroundBody& body, unsigned firstFree);
