// The two operations through which the reader enters the planning problem: one
// causation rule, one action or fluent declaration. Each checks what it is given,
// reports problems as counted parse errors, and stores the statement in any case
// (the run ends after reading when an error was counted).
#pragma once

#include <optional>
#include <string>

#include "frontends/planning/planning_model.h"

// Stores a causation rule; `head` none means "false".
void addCausationRule(const std::optional<KATOM>& head, const KLITERALS& ifPart, const KLITERALS& afterPart,
                      bool total);
// Stores a declaration of the current section ("actions" or "fluents") and registers
// its name; `costs` is cost ":" level, empty without costs.
void addDeclaration(const KATOM& atom, const KLITERALS& requiresPart, const std::string& costs,
                    const KLITERALS& wherePart);
