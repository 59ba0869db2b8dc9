// The planning scanner (planning.ll) and parser (planning.yy) as they meet each
// other and the reader.
#pragma once

#include <cstdio>

// The next token (0 at end of input); IDENT and NUMBER carry their text.
int planningLex();
// Reports a message of the parser (a syntax error, a full stack) without counting
// it: the error recovery counts, and the reader counts a full stack.
void planningError(const char* message);

// Makes `input` the planning scanner's input, from its first character.
void startPlanningScanner(FILE* input);
