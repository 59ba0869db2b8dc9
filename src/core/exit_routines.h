// The two routines that end a run from anywhere in the system.
#pragma once

// Ends the run with `status`: prints the final brave or cautious verdict when
// one is due, honours "-wait", then exits through the normal process exit.
[[noreturn]] void quit(int status);

// Reports an impossible state (`place` names the failed check) and exits with 99.
[[noreturn]] void internalError(const char* place);

// Printer of the final brave/cautious verdict, installed by the driver once the
// output subsystem exists; quit calls it for status 0 when it is set.
extern void (*finalVerdictPrinter)();
