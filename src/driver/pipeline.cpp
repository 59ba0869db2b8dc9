#include "driver/pipeline.h"

#include <iostream>

#include "core/exit_routines.h"
#include "input/program_dump.h"
#include "input/read_inputs.h"

// TODO: replace with the pipeline once the later stages exist; until then a run
// that got through reading must fail loudly instead of reporting success.
void runPipeline(int argc, char** argv, EntrySettings& entry) {
    readProgramInputs(argc, argv, entry.readStdin);
    printProgram(entry.printMask & PrintEdb, entry.printMask & PrintIdb, entry.printMask & PrintConstraints,
                 entry.printMask & PrintWeakConstraints);
    std::cerr << "quolm: grounding and solving are not implemented yet\n";
    quit(1);
}
