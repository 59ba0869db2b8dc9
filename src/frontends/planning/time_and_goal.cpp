/*
 * Settles the plan length and writes what depends on it: the time facts and the goal rule with its
 * constraint. translatePlanningProblem calls the public functions in the order they stand here,
 * and fixPlanLength has to come first, because the facts and the goal's time argument are built
 * from planLength. Facts go to EDB, the goal to Rules and Constraints.
 */
#include "frontends/planning/time_and_goal.h"

#include <cctype>
#include <iostream>
#include <memory>
#include <string>

#include "core/exit_routines.h"
#include "core/globals.h"
#include "core/option_cells.h"
#include "frontends/planning/planning_messages.h"
#include "frontends/planning/planning_model.h"
#include "frontends/planning/program_text.h"
#include "input/safety.h"
#include "input/statement_store.h"
#include "input/terms.h"

using namespace planning_messages;

namespace {

void addFact(const char* predicate, std::initializer_list<int> values) {
    std::vector<TERM> terms;
    for (int value : values) terms.push_back(TERM::integer(value));
    EDB.add(ATOM(predicate, terms, PREDICATE_NAMES::EDB_PREDICATE));
}

// Goal arguments are kept as text, so the kind of term is told from the first character; "_"
// becomes an anonymous variable.
TERM goalTerm(const std::string& text) {
    if (std::isdigit(static_cast<unsigned char>(text[0]))) return TERM::integer(std::stoi(text));
    if (text == "_") return makeAnonymousVariable();
    return makeIdentifierTerm(text);
}

NonGroundLiteral goalLiteral(const KLITERAL& literal) {
    std::vector<TERM> terms;
    for (const std::string& text : literal.atom.params) terms.push_back(goalTerm(text));
    ATOM atom = literal.atom.negated ? newNegatedAtom(literal.atom.name, terms)
                                     : ATOM(literal.atom.name, terms, PREDICATE_NAMES::IDB_PREDICATE);
    return NonGroundLiteral(literal.naf, std::move(atom));
}

ATOM specialAtom(const char* name) { return ATOM(name, {}, PREDICATE_NAMES::IDB_PREDICATE); }

}  // namespace

void fixPlanLength() {
    // goalQuery sets goalPlanLength only when no option gave a length, so this does not override
    // the option.
    if (goalPlanLength >= 0) {
        planLength = goalPlanLength;
    } else if (planLength < 0) {
        planLength = 0;
        std::cerr << kNoPlanLength << std::endl;
    }
    // Time steps are integers of the program, so the largest integer must cover the last one.
    if (maxIntegerInInput < planLength) maxIntegerInInput = planLength;
    if (maxInt >= 0 && maxInt < planLength) std::cerr << kMaxIntBelowPlanLength << std::endl;
}

// For planLength 2 this gives $time 0, 1, 2, $actiontime 0, 1 and $nexttime (0,1), (1,2). For 0
// only $time(0) remains, and no action can start.
void addTimeFacts() {
    for (int t = 0; t <= planLength; ++t) addFact("$time", {t});
    for (int t = 0; t < planLength; ++t) {
        addFact("$actiontime", {t});
        addFact("$nexttime", {t, t + 1});
    }
}

void translateGoal() {
    if (planningGoal.empty()) refuseTranslation(kNoGoal);
    // Kept without time arguments, so that the safety message shows the goal as it was written.
    const KLITERALS written = planningGoal;
    for (KLITERAL& literal : planningGoal) {
        if (!isFluent(literal.atom.name)) refuseTranslation(kGoalNotFluent);
        // The time goes last, matching the argument order translateRule produces.
        literal.atom.params.push_back(std::to_string(planLength));
    }

    // The constraint holds "$goal" as its first literal, and buildCheckProgram recognises it by
    // that.
    NonGroundBody notGoal;
    notGoal.add(NonGroundLiteral(true, specialAtom("$goal")));
    Constraints.emplace_back(std::move(notGoal));

    auto body = std::make_unique<NonGroundBody>();
    for (const KLITERAL& literal : planningGoal) body->add(goalLiteral(literal));
    if (!isConjunctionSafe(*body)) {
        std::cerr << kGoalNotSafe << "\n   ";
        print_list(std::cerr, written, ",");
        std::cerr << "? (" << planLength << ")" << std::endl;
        quit(1);
    }
    Rules.emplace_back(NonGroundHead{specialAtom("$goal")}, std::move(body));
    // Done once the goal rule is stored, so its variables do not affect the numbering of later
    // statements.
    resetVariableNumbering();
}

void internSpecialAtoms() {
    GroundAtoms.intern(specialAtom("$abs"));
    GroundAtoms.intern(specialAtom("$goal"));
}
