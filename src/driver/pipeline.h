// The run after the command line: reading the input, rewriting, grounding, search.
#pragma once

#include "driver/entry_settings.h"

// Runs the whole pipeline over the input files among argv[1..argc-1] (and standard
// input with "--") and ends the process through `quit`.
[[noreturn]] void runPipeline(int argc, char** argv, EntrySettings& entry);
