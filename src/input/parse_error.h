// The parse-error reporter shared by every scanner and parser of the system, and
// the entry through which front-ends parse program text they generate.
#pragma once

#include <sstream>
#include <string_view>

// Writes one diagnostic line on standard error: for generated text
//   Internal parser invocation: MESSAGE.
// otherwise, with the parts in brackets only under "-v" or for a named file,
//   [PROGRAM (][FILE: ]line N[)]: MESSAGE.
// Counts nothing; returns 0.
int yyerror(const char* message);

// The same line for a message that is only a notice.
void printParseMessage(std::string_view message);
// The same line for an input error, which is also counted in `parserErrors`.
void reportParseError(std::string_view message);

// Parses the complete statements held in `stream` with the main parser, exactly
// as if they had been read from a file (they join the global program), then
// empties the stream. Returns 1 when no new input error was counted, else 0.
int parseInternal(std::ostringstream& stream);
