// How the SQL3 translation ends a run on a query it cannot translate: a message on
// standard error and an immediate exit with the error's status (no final verdict,
// no "-wait").
#pragma once

#include <ostream>

// Standard error, after the line that places the error in its statement:
// "In statement ending at line N:" (the scanner's current line).
std::ostream& statementError();
// Standard error, after the line `prefix` N ":" with the scanner's current line.
std::ostream& lineError(const char* prefix);
// Ends the run with `status`.
[[noreturn]] void endTranslation(int status);
