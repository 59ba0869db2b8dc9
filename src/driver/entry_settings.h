// Settings of one run that only the entry and its pipeline read; the command-line
// scan fills them next to the global option cells.
#pragma once

#include <vector>

// Bits of `EntrySettings::printMask`: the program dumps of the "--print-..." options.
enum PrintMaskBit : unsigned {
    PrintEdb = 1,                     // "--print-edb": the input facts
    PrintIdb = 2,                     // "--print-idb": the rules
    PrintGroundIdb = 4,               // "--print-gidb": the ground rules
    PrintConstraints = 8,             // "--print-constraints"
    PrintGroundConstraints = 16,      // "--print-gconstraints"
    PrintWeakConstraints = 32,        // "--print-wconstraints"
    PrintGroundWeakConstraints = 64,  // "--print-gwconstraints"
    PrintInterpretation = 128,        // "--print-interpret": the interpretation left by grounding
};

struct EntrySettings {
    unsigned modelsLimit = 0;               // "-n=": answer sets to compute; 0 all
    std::vector<unsigned> costBoundValues;  // "-costbound=": bound of level i+1; UINT_MAX none
    int detOnly = 0;                        // "-det": only the deterministic consequences
    int instantiateOnly = 0;                // "-instantiate": only ground and print the program
    int printDepgraph = 0;                  // "--depgraph": print the graph report and stop
    unsigned printMask = 0;                 // "--print-...": PrintMaskBit set
    int noModelChecks = 0;                  // "-OM-": no minimality checks of candidate models
    int readStdin = 0;                      // "--": read standard input after the files
    unsigned inputFileCount = 0;            // arguments that do not begin with "-"
};
