/*
 * Sets up what the parser relies on, then passes the inputs one after another to the same parser
 * through global cells for the name, the line number and the stream. The error count is tested
 * only after the last input, so one run can report errors from several files.
 */
#include "input/read_inputs.h"

#include <cstdio>
#include <iostream>

#include "core/exit_routines.h"
#include "core/globals.h"
#include "core/option_cells.h"
#include "input/main_parser.h"
#include "input/objects.h"
#include "input/parse_error.h"
#include "input/parse_messages.h"

namespace {

void registerBuiltinPredicates() {
    // The order fixes the predicate numbers, which constants such as BUILTIN_EQUAL are compared
    // with, so this runs before other names are added.
    for (unsigned i = 0; i < 10; ++i)
        PredicateNames.add(builtinNames[i], builtinArities[i], PREDICATE_NAMES::BUILTIN_PREDICATE);
}

void readFile(const char* name) {
    currentFileName = name;
    lineNumber = 0;
    FILE* file = std::fopen(name, "r");
    if (!file) {
        // Counted, so that a mistyped file name never runs as an empty program.
        reportParseError(parse_messages::kCannotOpenInput);
        return;
    }
    if (verbose) std::cout << "Reading \"" << name << "\"" << std::endl;
    lineNumber = 1;
    mainScannerInput = file;
    parseMainInput();
    std::fclose(file);
    if (verbose) std::cout << std::endl;
}

}  // namespace

void readProgramInputs(int argc, char** argv, bool readStdin) {
    Timers[TOTAL_TIMER].start();
    Timers[PARSING_TIMER].start();
    registerBuiltinPredicates();
    createDefaultObject();

    internalParserInvocation = 0;
    for (int i = 1; i < argc; ++i) {
        // A lone "-" is skipped too, while an empty argument is tried as a file name.
        if (argv[i][0] != '-') readFile(argv[i]);
    }
    if (readStdin) {
        currentFileName = "";
        lineNumber = 1;
        mainScannerInput = stdin;
        parseMainInput();
    }
    internalParserInvocation = 1;

    if (parserErrors != 0) {
        std::cerr << "Aborting due to parser errors." << std::endl;
        quit(1);
    }
}
