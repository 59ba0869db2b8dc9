#include "driver/input_reading.h"

#include <sys/stat.h>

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

// A directory opens for reading but fails on the first read, deep inside a
// scanner; it is refused here like any other input that cannot be read.
FILE* openInput(const char* name) {
    FILE* file = std::fopen(name, "r");
    struct stat status;
    if (file && fstat(fileno(file), &status) == 0 && S_ISDIR(status.st_mode)) {
        std::fclose(file);
        return nullptr;
    }
    return file;
}

}  // namespace

void prepareProgramTables() {
    for (unsigned i = 0; i < 10; ++i)
        PredicateNames.add(builtinNames[i], builtinArities[i], PREDICATE_NAMES::BUILTIN_PREDICATE);
    createDefaultObject();
}

void readInputs(int argc, char** argv, bool readStdin) {
    internalParserInvocation = 0;
    for (int i = 1; i < argc; ++i) {
        const char* name = argv[i];
        if (name[0] == '-') continue;
        currentFileName = name;
        lineNumber = 0;
        FILE* file = openInput(name);
        if (!file) {
            // Counted, so that a mistyped name never runs as an empty program.
            reportParseError(parse_messages::kCannotOpenInput);
            continue;
        }
        if (verbose) std::cout << "Reading \"" << name << "\"\n";
        lineNumber = 1;
        readFile(name, file);
        std::fclose(file);
        if (verbose) std::cout << "\n";
    }
    if (readStdin) {
        currentFileName = "";
        lineNumber = 1;
        mainScannerInput = stdin;
        parseMainInput();
    }
    internalParserInvocation = 1;
    if (parserErrors) {
        std::cerr << "Aborting due to parser errors." << std::endl;
        quit(1);
    }
}
