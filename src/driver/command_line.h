// The command-line scan and the usage texts.
#pragma once

#include <iosfwd>

#include "driver/entry_settings.h"
#include "driver/option_table.h"

// Reads argv[1] to argv[argc-1] left to right: an argument that does not begin with
// "-" counts as an input file, any other sets its option cells, lists or `entry`
// field. Stops at the first argument that ends the scan ("-license", "-h", "-help",
// an unknown option) and says which; Run when all were read. Opens no file.
ScanOutcome scanArguments(int argc, char** argv, EntrySettings& entry);

// Writes the usage line and an empty line on `out`, then the option list (`full`) or
// the hint to "-help" (always on standard output).
void printUsage(std::ostream& out, bool full);
