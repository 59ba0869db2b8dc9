/*
 * Reduces the shorthand statements of the planning language to one shape, a head with an if-part,
 * an after-part and a flag for totality, which is the shape translateRule later turns into program
 * text. Inertial, default, nonexecutable, executable and total statements differ only in how they
 * fill these parts. Goals, plan lengths, costs and modes go to shared globals instead, which are
 * read once parsing is over. Many forms depend on languageC(), which forbids some of them and
 * changes how a default is written.
 */
#include "frontends/planning/statement_forms.h"

#include <iostream>

#include "core/option_cells.h"
#include "frontends/planning/planning_messages.h"
#include "frontends/planning/problem_statements.h"
#include "input/parse_error.h"
#include "input/parse_messages.h"

using namespace planning_messages;

namespace {

// Language K states an inertia or default literal l as "not -l" (and -l as "not l");
// language C keeps l, since its translation reads every if-literal that way.
KLITERAL defaultLiteral(const KLITERAL& literal) {
    // translateRule turns the fluent literal f(X) of a headed rule into "not -f(X)" for language
    // C, so negating it here as well would undo the default.
    if (languageC()) return literal;
    return KLITERAL(true, KATOM(!literal.atom.negated, literal.atom.name, literal.atom.params));
}

// Takes the first list by value, so the caller's conditions stay unchanged.
KLITERALS append(KLITERALS first, const KLITERALS& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// Must run before goalQuery overwrites planningGoal and goalPlanLength, since it prints the old
// goal from them. A length given by option counts for the old goal too; with neither length set, 0
// is shown. The first goal of a run gives no warning.
void warnReplacedGoal(const KLITERALS& literals, int newLength, const char* replaces) {
    if (planningGoal.empty()) return;
    const int oldLength = planLength >= 0 ? planLength : goalPlanLength >= 0 ? goalPlanLength : 0;
    std::cerr << kGoalReplacedPrefix;
    print_list(std::cerr, literals, ",");
    std::cerr << "? (" << newLength << replaces;
    print_list(std::cerr, planningGoal, ",");
    std::cerr << "? (" << oldLength << ")" << std::endl;
}

}  // namespace

// In language C a declaration also files a causation rule, with the requires-part as its if-part,
// so that the declared atom may be true or false without any further statement.
void declareWithoutCosts(const KATOM& atom, const KLITERALS& requiresPart) {
    addDeclaration(atom, requiresPart, "", {});
    if (!languageC()) return;
    // Every action of language C is total at every step, every fluent in the initial state.
    initialSection = fluentSection;
    // Being total, the rule gets a disjunctive head in translateRule: an action a(X) leads to
    // a(X,T$1) v -a(X,T$1).
    addCausationRule(atom, requiresPart, {}, true);
}

void declareWithCosts(const KATOM& atom, const KLITERALS& requiresPart, const std::string& cost,
                      const KLITERALS& wherePart) {
    if (languageC()) reportParseError(kCostsInC);
    addDeclaration(atom, requiresPart, cost, wherePart);
}

// Cost "3" without a level gives "3:1", and with level "2" it gives "3:2". Only a written level
// sets costLevelsUsed; the default level 1 leaves it alone.
std::string costText(const std::string& cost, const std::optional<std::string>& level) {
    actionCostsUsed = 1;
    if (!level) return cost + ":1";
    costLevelsUsed = 1;
    return cost + ":" + *level;
}

std::string identifierCostValue(std::string identifier) {
    if (!isVariableText(identifier)) reportParseError(kCostValue);
    return identifier;
}

// An empty head makes the rule a constraint on its conditions.
void causedStatement(const std::optional<KATOM>& head, const KCONDITIONS& conditions) {
    addCausationRule(head, conditions.ifPart, conditions.afterPart, false);
}

void factStatement(const KATOM& atom) { addCausationRule(atom, {}, {}, false); }

// "nonexecutable a(X) if h(X)" files a headless rule with h(X), a(X) as its after-part. Because
// the if-part stays empty, translateRule gives it the head "$abs", unless bit 2 of planningMode
// keeps it a plain constraint.
void nonexecutableStatement(const KLITERALS& actions, const KCONDITIONS& conditions) {
    if (!conditions.afterPart.empty()) reportParseError(kNonexecutableAfter);
    for (const KLITERAL& literal : actions) {
        if (literal.naf)
            reportParseError(kNonexecutableNaf);
        else if (!isAction(literal.atom.name))
            reportParseError(kNonexecutableNotAction);
    }
    // The conditions and the actions refer to the step at which the actions start.
    addCausationRule(std::nullopt, {}, append(conditions.ifPart, actions), false);
}

// With an if-part the rule remains a plain constraint; with only an after-part it is treated like
// a nonexecutable statement.
void forbiddenStatement(const KLITERALS& ifPart, const KLITERALS& afterPart) {
    addCausationRule(std::nullopt, ifPart, afterPart, false);
}

// Files a total rule for the action, so executing it is a choice wherever the conditions hold:
// a(X) if h(X) becomes a(X,T$1) v -a(X,T$1) :- h(X,T$1), $actiontime(T$1).
void executableStatement(const KATOM& action, const KCONDITIONS& conditions) {
    if (languageC())
        reportParseError(kExecutableInC);
    else if (!isAction(action.name))
        reportParseError(kExecutableNotAction);
    if (!conditions.afterPart.empty()) reportParseError(kExecutableAfter);
    // The section flag is cleared only around the call, so that the rule is not filed as an
    // initial-state rule, and is put back for the statements that follow.
    const int section = initialSection;
    initialSection = 0;
    addCausationRule(action, conditions.ifPart, {}, true);
    initialSection = section;
}

// In language K, "inertial f(X)" becomes "caused f(X) if not -f(X) after f(X)": the fluent keeps
// its value unless its complement is derived. Each listed literal gets its own rule with its own
// copy of the conditions.
void inertialStatement(const KLITERALS& fluents, const KCONDITIONS& conditions) {
    if (languageC() && (!conditions.ifPart.empty() || !conditions.afterPart.empty()))
        reportParseError(kInertialConditionsInC);
    for (const KLITERAL& literal : fluents) {
        if (literal.naf) reportParseError(kInertialNaf);
        KLITERALS ifPart = conditions.ifPart;
        ifPart.push_back(defaultLiteral(literal));
        KLITERALS afterPart = conditions.afterPart;
        afterPart.push_back(literal);
        addCausationRule(literal.atom, ifPart, afterPart, false);
    }
}

// The translation adds the complement to the head itself, which is why the fluent has to be
// written without "-".
void totalStatement(const KATOM& fluent, const KCONDITIONS& conditions) {
    if (fluent.negated) reportParseError(kTotalNegated);
    if (languageC())
        reportParseError(kTotalInC);
    else if (!isFluent(fluent.name))
        reportParseError(kTotalNotFluent);
    addCausationRule(fluent, conditions.ifPart, conditions.afterPart, true);
}

// Like inertia but without an after-part, so the default applies in a state whatever held before
// it: f(X,T$1) :- not -f(X,T$1), $time(T$1).
void defaultStatement(const KLITERALS& fluents) {
    for (const KLITERAL& literal : fluents) {
        if (literal.naf) reportParseError(kDefaultNaf);
        addCausationRule(literal.atom, {defaultLiteral(literal)}, {}, false);
    }
}

void noConcurrencyStatement() {
    // At most one action per step unless an option gave an upper bound; a lower
    // bound alone does not lift it.
    if (maxActionsPerStep == 0) maxActionsPerStep = 1;
}

// Bit 1 makes acceptSecurePlan check each plan it is given. If bit 2 is already set, the statement
// has no effect.
void securePlanStatement() {
    if (languageC()) reportParseError(kSecurePlanInC);
    if (!(planningMode & 2)) planningMode |= 1;
}

// The last goal read wins, but a plan length from the options takes precedence over the goal's
// own. A goal without a length also drops the length of an earlier one: after "a ? (5)" and then
// "b ?", goalPlanLength is -1 again.
void goalQuery(const KLITERALS& literals, std::optional<unsigned> length) {
    if (length) {
        warnReplacedGoal(literals, planLength >= 0 ? planLength : int(*length), kGoalReplacesWithLength);
        if (planLength < 0) goalPlanLength = int(*length);
    } else {
        warnReplacedGoal(literals, planLength >= 0 ? planLength : 0, kGoalReplacesWithoutLength);
        goalPlanLength = -1;
    }
    planningGoal = literals;
}

KLITERAL nafLiteral(KATOM atom) {
    if (languageC()) reportParseError(kNafInC);
    return KLITERAL(true, std::move(atom));
}

// The same variable that translateRule uses for the state of a non-initial head.
std::string timeTerm() {
    if (!timeKeywordAllowed) reportParseError(kTimeKeyword);
    return "T$1";
}

// A maxInt of -1 means that no maximum is set, and then the range check is skipped.
int integerValue(unsigned number) {
    if (maxInt != -1 && int(number) > maxInt) reportParseError(parse_messages::kNumberOutOfRange);
    return int(number);
}

int maxIntValue() {
    if (maxInt == -1) reportParseError(parse_messages::kMaxIntUnset);
    return maxInt;
}

// Only records the largest number seen; the comparison with maxInt is left to integerValue.
unsigned numberValue(const std::string& digits) {
    const unsigned value = unsigned(std::stoul(digits));
    if (int(value) > maxIntegerInInput) maxIntegerInInput = int(value);
    return value;
}
