// Safety: every variable of a statement that needs a binding is bound by some
// literal of its body. Callers test the variable limit themselves.
#pragma once

#include "core/term.h"
#include "input/program_types.h"

bool isConjunctionSafe(const NonGroundBody& body);
bool isRuleSafe(const NonGroundRule& rule);
// A weight or level that is a variable must be bound in the body.
bool checkWeightLevelBound(const TERM& weight, const TERM& level, const NonGroundBody& body);
