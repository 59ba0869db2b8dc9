// The routines that end a run from anywhere in the system.
#pragma once

// Ends the run with `status`: prints the final brave or cautious verdict when one is
// due, honours "-wait", flushes the output and exits without destroying global
// objects (in the sanitizer build through the normal process exit, for its leak check).
[[noreturn]] void quit(int status);

// Reports an impossible state (`place` names the failed check) with a request to
// report it, and exits with 99 at once: no verdict, no wait.
[[noreturn]] void internalError(const char* place);

// Ends the run on exhausted memory: "Error: out of memory." on standard error, what
// was printed kept, status 1, no destructors. Allocates nothing.
[[noreturn]] void outOfMemory();
// Makes every failed allocation end the run through outOfMemory (the new-handler).
void installOutOfMemoryHandler();

// Ends the run when standard output can no longer be written (a full disk, a closed
// pipe): "Error: cannot write output." on standard error and status 1, at once (no
// verdict, no wait, no destructors). Standard output is buffered, so a failed write
// shows once the buffer is written out; runs that print much call this after each
// piece (an answer set, a block of the instantiation) so as not to go on in vain.
void checkOutput();
// Writes out what standard output holds, then checkOutput.
void flushOutput();
// Makes every normal end of the process (exit, return from main) run flushOutput,
// so that lost output never ends with status 0.
void installOutputCheck();

// Printer of the final brave/cautious verdict, installed by the answer-set output.
// quit calls it when the status is 0 under brave or cautious reasoning; the printer
// itself skips a verdict that a callback has already printed.
extern void (*finalVerdictPrinter)();
