// Running the main-language parser over a file or over a text.
#pragma once

#include <cstdio>
#include <string_view>

// The input of the next `parseMainInput`: an opened program file or stdin.
extern FILE* mainScannerInput;

// Scans and parses `mainScannerInput` to its end. The scanner starts afresh
// (first line, initial start condition), so each call reads one whole input.
// Every statement takes effect as it is read; errors are reported and counted
// in `parserErrors`. Returns the parser's result: 0 accepted, 1 error recovery
// met the end of the input, 2 the parser's stacks were full.
int parseMainInput();

// The same over a copy of `text` (the scanner's string buffer).
int parseMainText(std::string_view text);
