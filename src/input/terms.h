// Terms of the statement being read: variables numbered per statement, symbolic
// constants, named constants (#const) and the checks on integers (#maxint, -N).
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/term.h"

// The most variables one statement may use: the grounder's substitution size.
inline constexpr unsigned kMaxVariablesPerStatement = 60;

// A variable (upper-case initial) numbered within the current statement, or a
// symbolic constant. Quoted strings and "$" names are constants; "T$1" is a variable.
// Named constants are not looked at.
TERM makeTerm(std::string_view identifier);
// A new anonymous variable ("_"): the statement's next number, without a name.
TERM makeAnonymousVariable();
// An identifier in a term position: the value of the named constant of that
// name, else makeTerm.
TERM makeIdentifierTerm(std::string_view identifier);

// The integer term of a number read from the input, after the range check: a
// value above the maximum integer (when set) is reported; the largest integer
// read so far is kept up to date.
TERM makeIntegerTerm(int value);

// The variable numbering of a statement, saved around the statements that
// aggregates generate inside it.
struct VariableNumbering {
    unsigned next;                          // nextVariableNumber
    std::map<std::string, unsigned> names;  // VariableNumbers
};
VariableNumbering saveVariableNumbering();
void restoreVariableNumbering(VariableNumbering&& numbering);
// Starts the numbering of the next statement.
void resetVariableNumbering();
// Whether the statement being read uses more variables than a rule may hold.
bool tooManyVariables();

// "#const name = value.": the checks of the name, then the definition. The value
// is a number (checked like every integer) or an identifier.
void checkConstantName(std::string_view name);
void errorConstantRedefined(std::string_view name);
void defineNamedConstant(std::string_view name, unsigned number);
void defineNamedConstant(std::string_view name, std::string_view identifier);

// The "#maxint" term: the maximum integer (reported, and then 0, when unset).
TERM makeMaxIntTerm();
// The statement "#maxint = value.".
void defineMaxInt(const TERM& value);
// Arithmetic built-ins need a maximum integer; each use without one is reported.
void checkArithmeticAllowed();
