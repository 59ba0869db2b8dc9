/*
 * Turns the argument vector into settings by running the handlers of the option table, and prints
 * the full usage from the same rows, so that a new row changes the scan and the help together.
 */
#include "driver/command_line.h"

#include <cstring>
#include <iostream>

#include "core/option_cells.h"

ScanOutcome scanArguments(int argc, char** argv, EntrySettings& entry) {
    for (int i = 1; i < argc; ++i) {
        const char* argument = argv[i];
        if (argument[0] != '-') {
            ++entry.inputFileCount;
            continue;
        }
        const OptionSpec* spec = findOption(argument);
        if (!spec) return ScanOutcome::UnknownOption;
        // The last field is the text after the name: "-n=5" found by the "-n=" row hands over "5".
        // Rows without a handler only carry an outcome.
        if (spec->apply) spec->apply({spec->name, argument, argument + std::strlen(spec->name)}, entry);
        if (spec->outcome != ScanOutcome::Run) return spec->outcome;
    }
    return ScanOutcome::Run;
}

void printUsage(std::ostream& out, bool full) {
    out << "usage: " << programName << " {FRONTEND} {OPTIONS} [filename [filename [...]]]\n\n";
    if (!full) {
        std::cout << "Specify -help for more detailed usage information.\n\n";
        return;
    }
    for (const OptionGroup& group : optionGroups()) {
        if (!group.heading) continue;
        out << group.heading << "\n\n";
        for (const OptionSpec& spec : group.options)
            if (spec.usage) out << spec.usage << '\n';
        out << '\n';
    }
    // Fixed text, not read from the option cells, so a changed default must be changed here too.
    out << "Default options: -OR -ORdr -OGp -OGo2 -OGs -OH -OPf\n\n";
}
