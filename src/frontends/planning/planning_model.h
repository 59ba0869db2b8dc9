// The planning problem as read from ".plan" files, before anything enters the
// program's tables: atoms, literals and statements kept as the texts that were
// written, the tables of declared fluents and actions, the goal and the settings
// gathered while parsing. The translation reads it once, after all input is read.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/predicate_names.h"

// The argument texts of an atom: identifiers and quoted strings as written, numbers
// as decimal text, "_" for the anonymous variable, "T$1" for the keyword "time".
using KPARAMS = std::vector<std::string>;

// Whether an argument text is a variable (an upper-case initial).
inline bool isVariableText(std::string_view text) { return !text.empty() && text[0] >= 'A' && text[0] <= 'Z'; }

// A planning atom: caused f(X), -at(B,L), or a built-in such as "<"(X,Y).
struct KATOM {
    bool negated = false;  // "-" or "~" was written before the name
    std::string name;      // the predicate (or built-in) name as written
    KPARAMS params;        // empty when written without arguments

    KATOM() = default;
    KATOM(bool negated, std::string name, KPARAMS params = {})
        : negated(negated), name(std::move(name)), params(std::move(params)) {}
};

// A planning literal: an atom, possibly under "not".
struct KLITERAL {
    bool naf = false;  // default negation "not"
    KATOM atom;

    KLITERAL() = default;
    KLITERAL(bool naf, KATOM atom) : naf(naf), atom(std::move(atom)) {}
};

using KLITERALS = std::vector<KLITERAL>;

// One action or fluent declaration, or one causation rule.
struct KRULE {
    bool initial = false;      // rule of an "initially" section: speaks of time 0
    bool total = false;        // "total"/"executable" rule (head made total); always set for declarations
    bool declaration = false;  // an action or fluent declaration
    std::string costs;         // declarations with costs: cost ":" level; empty otherwise
    std::optional<KATOM> head; // the declared atom, or the head of the rule; none for "false"
    KLITERALS ifPart;          // if-part of a rule, requires-part of a declaration; empty when absent
    KLITERALS afterPart;       // after-part of a rule, where-part of a declaration; empty when absent
};

// Writes "not " for naf, "-" for negation, the name and "(" arguments ")" when it has any.
std::ostream& operator<<(std::ostream& out, const KATOM& atom);
std::ostream& operator<<(std::ostream& out, const KLITERAL& literal);
// The literals joined by `separator`.
void print_list(std::ostream& out, const KLITERALS& literals, const char* separator);
// A statement in planning-language form, as error messages quote it:
//   caused at(B,L) if block(B) after move(B,L).
std::ostream& operator<<(std::ostream& out, const KRULE& rule);

// ---- the planning problem (filled by the reader, read by the translation) ----
extern PREDICATE_NAMES FluentNames;  // declared fluents, arity = parameters + 1 (time), in declaration order
extern PREDICATE_NAMES ActionNames;  // declared actions, registered the same way
extern std::vector<KRULE> PlanningDeclarations;  // action and fluent declarations in file order
extern std::vector<KRULE> PlanningRules;         // causation rules in file order
extern KLITERALS planningGoal;                   // the literals of the last goal query; empty: no goal
extern int goalPlanLength;                       // plan length written after the goal's "?", -1 none
extern int costLevelsUsed;                       // some action cost was given with a level
extern int actionCostsUsed;                      // some action declaration has costs
extern unsigned maxActionArity;                  // most parameters of an action (time not counted)

// ---- reader state ----
extern int initialSection;      // 1 while the statements of an "initially" section are read
extern int fluentSection;       // declarations being read: 0 "actions", 1 "fluents"
extern int timeKeywordAllowed;  // 1 only in the where-part of an action declaration with costs

inline bool isFluent(std::string_view name) { return FluentNames.find(name).second; }
inline bool isAction(std::string_view name) { return ActionNames.find(name).second; }
// Planning language C ("-FPc") rather than K.
bool languageC();
