// Reading the user's program: the first stage of a run.
#pragma once

// Registers the ten built-in predicates (indices 0 to 9) and the default object,
// then parses every argument that does not begin with "-" as a program file, in
// command-line order, and standard input after them when `readStdin` is set.
// A file that cannot be opened is reported and counted. When input errors were
// counted, ends the run with "Aborting due to parser errors." and status 1.
// Starts the total and the parsing timer.
void readProgramInputs(int argc, char** argv, bool readStdin);
