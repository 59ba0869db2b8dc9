// Reading the input: the built-in predicates and the default object first, then
// every input file with the reader its name ending selects, then standard input.
#pragma once

// Registers the ten built-in predicates (indices 0 to 9) and the default object "#defaultobject".
void prepareProgramTables();

// Reads every argument of argv[1..argc-1] that does not begin with "-" in order, then
// standard input when `readStdin` is set. A ".sql" file without "-FS" or a ".plan"
// file without a planning front-end ends the process at once with status 1. After
// reading, counted parse errors end the run with "Aborting due to parser errors.".
void readInputs(int argc, char** argv, bool readStdin);
