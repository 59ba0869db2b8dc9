// The entry: command line, banner and option checks, then the pipeline.

#include <iostream>
#include <new>

#include "core/exit_routines.h"
#include "core/option_cells.h"
#include "driver/banner.h"
#include "driver/command_line.h"
#include "driver/pipeline.h"

namespace {

// Ends the run on options that cannot be combined.
void checkOptionCombinations(const EntrySettings& entry) {
    // Brave and cautious reasoning count as front-ends 1 and 2, so "-det -brave" ends here as
    // well.
    if (entry.detOnly && frontend != 0) {
        std::cerr << "Option -det is not applicable for front-ends.\n";
        quit(1);
    }
    if (wcTrace && costBoundGiven) {
        std::cerr << "Options -costbound and -wctrace are not applicable together.\n";
        quit(1);
    }
}

}  // namespace

int main(int argc, char** argv) try {
    // Installed before the scan, since option handlers already fill lists that allocate memory.
    installOutOfMemoryHandler();
    installOutputCheck();
    programName = argc > 0 && argv[0] ? argv[0] : "quolm";
    EntrySettings entry;
    // Licence and help return before the input check, so they need no input file; options after
    // them are not read.
    switch (scanArguments(argc, argv, entry)) {
        case ScanOutcome::License:
            printBanner("");
            printLicence();
            return 0;
        case ScanOutcome::Help:
            printBanner("");
            printUsage(std::cout, true);
            return 0;
        case ScanOutcome::UnknownOption:
            printBanner("");
            printUsage(std::cerr, false);
            return -1;
        case ScanOutcome::Run:
            break;
    }
    // Tested before "-silent", so "-instantiate -silent" still prints its banner.
    if (entry.instantiateOnly)
        printBanner(kInstantiationBannerPrefix);
    else if (!silent)
        printBanner("");
    if (entry.inputFileCount == 0 && !entry.readStdin) {
        // With "-v" a run without input ends with status 0 after any banner; otherwise it counts
        // as wrong usage and ends with -1.
        if (verbose) return 0;
        printUsage(std::cerr, false);
        return -1;
    }
    checkOptionCombinations(entry);
    runPipeline(argc, argv, entry);
} catch (const std::bad_alloc&) {
    // Requests too large for any allocator never reach the new-handler.
    outOfMemory();
}
