// The "--print-..." dumps of the program before grounding, on standard output.
#pragma once

// Each part asked for, in this order: the facts as "{a b }", then the rules,
// the constraints and the weak constraints, one per line, each list followed by
// one more line end.
void printProgram(bool facts, bool rules, bool constraints, bool weakConstraints);
