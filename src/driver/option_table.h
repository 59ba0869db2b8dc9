// The table of command-line options: one row per option with its effect and its
// lines in the full usage, so that the scanner and the usage text cannot drift apart.
#pragma once

#include <span>

#include "driver/entry_settings.h"

// How the scan goes on after an argument.
enum class ScanOutcome {
    Run,            // keep scanning; after the last argument the run starts
    License,        // "-license": print the licence and end
    Help,           // "-h", "-help": print the full usage and end
    UnknownOption,  // print the short usage and end with a failure
};

// One argument matched against a row.
struct OptionMatch {
    const char* name;      // the row's name
    const char* argument;  // the whole argument
    const char* rest;      // what follows the name ("" unless the row matches by prefix)
};

using OptionAction = void (*)(const OptionMatch& match, EntrySettings& entry);

struct OptionSpec {
    const char* name;     // the whole argument, or its prefix when the name ends in "="
    OptionAction apply;   // the effect on the option cells and `entry`; none for the ending rows
    const char* usage;    // lines of the full usage, none for options it does not list
    ScanOutcome outcome;  // Run, or how the ending rows end the scan
};

// A heading of the full usage with its rows; rows the usage does not list may stand
// in any group, and a group without heading is not listed at all.
struct OptionGroup {
    const char* heading;
    std::span<const OptionSpec> options;
};

// All groups in the order of the full usage.
std::span<const OptionGroup> optionGroups();

// The first row that `argument` matches: rows whose name ends in "=" by prefix, the
// others as a whole. None when no row matches.
const OptionSpec* findOption(const char* argument);
