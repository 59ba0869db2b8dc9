/*
 * Builds the text of atoms, passes generated program text to the internal parser, and ends the run
 * with status 1 when the translation cannot go on, quoting the source statement if there is one.
 */
#include "frontends/planning/program_text.h"

#include <iostream>

#include "core/exit_routines.h"
#include "input/parse_error.h"

void refuseTranslation(const char* message) {
    std::cerr << message << std::endl;
    quit(1);
}

void parseTranslation(std::ostringstream& text, const char* failure, const KRULE& source) {
    if (parseInternal(text)) return;
    std::cerr << failure << "\n   " << source << std::endl;
    quit(1);
}

std::string joinArguments(const std::vector<std::string>& arguments) {
    std::string joined;
    for (size_t i = 0; i < arguments.size(); ++i) joined.append(i ? "," : "").append(arguments[i]);
    return joined;
}

std::string atomText(const std::string& name, const std::vector<std::string>& arguments) {
    // An atom without arguments is the bare name, with no empty parentheses.
    if (arguments.empty()) return name;
    return name + "(" + joinArguments(arguments) + ")";
}
