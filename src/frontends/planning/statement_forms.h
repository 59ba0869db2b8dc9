// The statement forms of the planning language, as the parser's actions enter them:
// each checks what its form allows and files declarations and causation rules
// through addDeclaration and addCausationRule.
#pragma once

#include <optional>
#include <string>

#include "frontends/planning/planning_model.h"

// The conditions of a statement: "if" literals and "after" literals, each empty when not written.
struct KCONDITIONS {
    KLITERALS ifPart;
    KLITERALS afterPart;
};

// ---- declaration sections ----
void declareWithoutCosts(const KATOM& atom, const KLITERALS& requiresPart);
void declareWithCosts(const KATOM& atom, const KLITERALS& requiresPart, const std::string& cost,
                      const KLITERALS& wherePart);
// The cost text of a declaration: cost ":" level, the level "1" when none is written.
std::string costText(const std::string& cost, const std::optional<std::string>& level);
// A cost or level written as an identifier must be a variable.
std::string identifierCostValue(std::string identifier);

// ---- statement sections ----
void causedStatement(const std::optional<KATOM>& head, const KCONDITIONS& conditions);
void factStatement(const KATOM& atom);
void nonexecutableStatement(const KLITERALS& actions, const KCONDITIONS& conditions);
void forbiddenStatement(const KLITERALS& ifPart, const KLITERALS& afterPart);
void executableStatement(const KATOM& action, const KCONDITIONS& conditions);
void inertialStatement(const KLITERALS& fluents, const KCONDITIONS& conditions);
void totalStatement(const KATOM& fluent, const KCONDITIONS& conditions);
void defaultStatement(const KLITERALS& fluents);
void noConcurrencyStatement();
void securePlanStatement();
// "goal: literals ? (N)" or, without a plan length, "goal: literals ?".
void goalQuery(const KLITERALS& literals, std::optional<unsigned> planLength);

// ---- literals and terms ----
// "not" before an atom (refused in language C).
KLITERAL nafLiteral(KATOM atom);
// The keyword "time" as a term: "T$1", allowed only in the where-part of a costly action.
std::string timeTerm();
// A number as an integer, checked against the maximum integer; "#maxint" itself.
int integerValue(unsigned number);
int maxIntValue();
// The value of a digit string; raises the largest integer read.
unsigned numberValue(const std::string& digits);
