/*
 * Feeds the input to the parsers: each argument that is not an option is opened and passed to the
 * parser its name ending selects, and standard input comes last. The parsers get their input
 * through global cells, so the scanner input, file name and line number must be set before each
 * parse. Parse errors do not stop the loop; they are checked once at the end.
 */
#include "driver/input_reading.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "core/exit_routines.h"
#include "core/globals.h"
#include "core/option_cells.h"
#include "driver/option_values.h"
#include "frontends/diagnosis/diagnosis.h"
#include "frontends/planning/planning.h"
#include "frontends/sql/sql.h"
#include "input/main_parser.h"
#include "input/objects.h"
#include "input/parse_error.h"
#include "input/parse_messages.h"
#include "input/scanner_input.h"

namespace {

// Ends that skip the exit routine: no verdict and no "-wait".
[[noreturn]] void refuseInput(const char* message) {
    std::cerr << message << std::endl;
    std::exit(1);
}

void readDiagnosisFile(FILE* file, int kind) {
    diagnosisInputKind = kind;
    diagnosisScannerInput = file;
    parseDiagnosisInput();
}

// Hands the open file to the reader chosen by the name's ending.
void readFile(const char* name, FILE* file) {
    // Only the ending decides, not the content; a name with none of these endings goes to the main
    // parser.
    if (endsWith(name, ".hyp")) {
        readDiagnosisFile(file, 0);
    } else if (endsWith(name, ".obs")) {
        readDiagnosisFile(file, 1);
    } else if (endsWith(name, ".sql")) {
        if (frontend != 5) refuseInput("SQL frontend not selected.");
        sqlScannerInput = file;
        parseSQL();
    } else if (endsWith(name, ".plan")) {
        if (frontend != 6 && frontend != 7) refuseInput("No planning frontend selected.");
        planningScannerInput = file;
        parsePlanningInput();
    } else {
        mainScannerInput = file;
        parseMainInput();
    }
}

// Counted, so that a mistyped name never runs as an empty program.
void reportUnreadableInput() {
    // Needed for read failures, where readInputs has already moved the line number on to 1.
    lineNumber = 0;
    reportParseError(parse_messages::kCannotOpenInput);
}

// An input that opened but failed on a read is reported like one that cannot be opened.
void reportReadFailure() {
    if (takeInputReadFailure()) reportUnreadableInput();
}

}  // namespace

void prepareProgramTables() {
    // Must run before other predicates are added, because the built-ins take their indices from
    // the order of these calls.
    for (unsigned i = 0; i < 10; ++i)
        PredicateNames.add(builtinNames[i], builtinArities[i], PREDICATE_NAMES::BUILTIN_PREDICATE);
    createDefaultObject();
}

void readInputs(int argc, char** argv, bool readStdin) {
    internalParserInvocation = 0;
    for (int i = 1; i < argc; ++i) {
        const char* name = argv[i];
        // The same test as in scanArguments, so the files opened here are the ones counted in
        // inputFileCount.
        if (name[0] == '-') continue;
        currentFileName = name;
        lineNumber = 0;
        FILE* file = std::fopen(name, "r");
        if (!file) {
            reportUnreadableInput();
            continue;
        }
        if (verbose) std::cout << "Reading \"" << name << "\"\n";
        lineNumber = 1;
        readFile(name, file);
        std::fclose(file);
        // Asked after each file, while currentFileName still names the one that failed.
        reportReadFailure();
        if (verbose) std::cout << "\n";
    }
    if (readStdin) {
        currentFileName = "";
        lineNumber = 1;
        mainScannerInput = stdin;
        parseMainInput();
        reportReadFailure();
    }
    internalParserInvocation = 1;
    if (parserErrors) {
        std::cerr << "Aborting due to parser errors." << std::endl;
        quit(1);
    }
}
