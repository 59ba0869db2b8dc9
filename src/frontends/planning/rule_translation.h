// The translation of one causation rule into a rule of the main language in which
// every fluent and action carries its time step: "T$" the state before a
// transition, "T$1" the state after it (or the state a static rule speaks of), 0
// the initial state. For example
//   caused f(X) if g(X) after a(X), h(X).
// becomes
//   f(X,T$1) :- g(X,T$1), a(X,T$),h(X,T$), $nexttime(T$,T$1).
#pragma once

#include "frontends/planning/planning_model.h"

// Appends to the rule's if-part the requires-literals of the declarations of its
// head, of its if-literals that need typing (under "not", or in language C in a
// rule with a head) and of its after-literals under "not", with the declared
// parameters replaced by the atom's arguments.
void addDeclarationTyping(KRULE& rule);

// Adds the time arguments to the rule's atoms, writes the rule as program text and
// parses it; ends the run when the rule cannot be translated.
void translateRule(KRULE& rule);
