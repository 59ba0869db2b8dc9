// Feeding generated program text to the main parser: the statements join the
// program exactly like those read from a file.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "frontends/planning/planning_model.h"

// Writes the message as a line on standard error and ends the run with status 1.
[[noreturn]] void refuseTranslation(const char* message);

// Parses `text`; when the main parser rejects it, writes `failure` and the planning
// statement it came from (indented by three blanks) on standard error and ends the
// run with status 1.
void parseTranslation(std::ostringstream& text, const char* failure, const KRULE& source);

// The texts joined by ",".
std::string joinArguments(const std::vector<std::string>& arguments);
// An atom of the main language: name "(" arguments ")" (the bare name without arguments).
std::string atomText(const std::string& name, const std::vector<std::string>& arguments);
