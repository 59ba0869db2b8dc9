#include "driver/pipeline.h"

#include <iostream>

#include "core/exit_routines.h"

// TODO: replace with the pipeline once the input language and the later stages exist;
// until then a run with input must fail loudly instead of reporting success.
void runPipeline(int, char**, EntrySettings&) {
    std::cerr << "quolm: reading programs is not implemented yet\n";
    quit(1);
}
