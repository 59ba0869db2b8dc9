// Reading a scanner's input file. A read that fails (standard input closed, a file
// the system cannot read) ends the input like its end and is remembered, so that
// the driver reports the input like one that cannot be opened instead of the
// scanner ending the run.
#pragma once

#include <cstddef>
#include <cstdio>

// Reads up to `size` characters into `buffer`; 0 at the end of the input and after
// a failed read.
size_t readScannerInput(FILE* file, char* buffer, size_t size);

// Whether a read failed since the last call; forgets it.
bool takeInputReadFailure();

// Whether a read failed since takeInputReadFailure last ran; remembers it.
bool inputReadHasFailed();
