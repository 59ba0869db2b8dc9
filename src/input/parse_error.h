// The parse-error reporter shared by every reader.
#pragma once

// One line on standard error: the file and line of the input being read and the
// message. Counts nothing.
void yyerror(const char* message);
