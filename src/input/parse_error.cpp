/*
 * Formats diagnostics for standard error, counts those that are input errors, and runs the main
 * parser over generated text.
 */
#include "input/parse_error.h"

#include <iostream>

#include "core/option_cells.h"
#include "input/main_parser.h"

int yyerror(const char* message) {
    printParseMessage(message);
    return 0;
}

void printParseMessage(std::string_view message) {
    std::ostream& out = std::cerr;
    if (internalParserInvocation) {
        out << "Internal parser invocation: " << message << "." << std::endl;
        return;
    }
    if (verbose) out << programName << " (";
    if (currentFileName && *currentFileName) out << currentFileName << ": ";
    out << "line " << lineNumber;
    if (verbose) out << ")";
    out << ": " << message << "." << std::endl;
}

void reportParseError(std::string_view message) {
    printParseMessage(message);
    ++parserErrors;
}

int parseInternal(std::ostringstream& stream) {
    // The counter may already be above zero from earlier input, so success means no change: 3
    // before and 3 after gives 1.
    const int errorsBefore = parserErrors;
    parseMainText(stream.str());
    stream.str("");
    return parserErrors == errorsBefore ? 1 : 0;
}
