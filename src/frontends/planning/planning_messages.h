// The planning front-end's messages, in one place. Those of the reader's statements
// and declarations go through the parse-error reporter, which adds the location and
// the final "."; the others are written as they stand.
#pragma once

namespace planning_messages {

// Reader: statements and declarations (counted errors).
inline constexpr const char* kEmptyRule = "Empty rules not allowed";
// Rules of an initial section speak of time 0, and an after part would need a state before that.
inline constexpr const char* kDynamicInitialRule = "No dynamic rules allowed in initial section";
// addCausationRule does not report this for total rules, since executable rules are stored as
// total ones and have an action as head; kExecutableNotAction and kTotalNotFluent are the messages
// for such heads.
inline constexpr const char* kOnlyFluentsCaused = "Only fluents can be caused";
inline constexpr const char* kFluentCosts = "Costs not allowed for fluents";
// Reported once for each offending argument: p(a,X,b) gives it twice.
inline constexpr const char* kDeclarationNotVariable = "Only variables allowed in action/fluent declaration";
// Fluents and actions share one set of names, compared without arity: once at(X) is declared, an
// action at(X,Y) or a second fluent at(X,Y) is reported.
inline constexpr const char* kNameInUse = "Action/Fluent name already in use";
inline constexpr const char* kCostsInC = "Costs not allowed inPlanning Language C";
inline constexpr const char* kCostValue = "Action costs or cost levels should be 'time', a number, or a variable";
// "nonexecutable A if B" forbids A in states where B holds, so B already plays the role of an
// after part.
inline constexpr const char* kNonexecutableAfter = "No after part allowed in nonexecutable statements";
inline constexpr const char* kNonexecutableNaf = "Negation as failure not allowed for A in rule: nonexecutable A if B";
inline constexpr const char* kNonexecutableNotAction = "Only actions allowed for A in rule: nonexecutable A if B";
inline constexpr const char* kExecutableInC = "Executable not allowed in Frontend -FPc";
inline constexpr const char* kExecutableNotAction = "Only actions allowed for A in rule: executable A if B";
inline constexpr const char* kExecutableAfter = "No after part allowed in executable statements";
inline constexpr const char* kInertialConditionsInC = "inertial ... if... after ... not allowed in Frontend -FPc";
inline constexpr const char* kInertialNaf = "Negation as failure not allowed for A in rule: inertial A if B after C";
// A total rule leaves open which of A and -A holds, so it is written for the fluent itself.
inline constexpr const char* kTotalNegated = "True negation not allowed for A in rule: total A if B after C";
inline constexpr const char* kTotalInC = "Total not allowed in Frontend -FPc";
inline constexpr const char* kTotalNotFluent = "Only fluents allowed for A in rule: total A if B";
// "default A" amounts to "caused A if not -A". A becomes the head of a rule, and a KATOM has no
// place for "not".
inline constexpr const char* kDefaultNaf = "Negation as failure not allowed for A in rule: default A";
inline constexpr const char* kSecurePlanInC = "Secure Planning not allowed in Frontend -FPc";
inline constexpr const char* kNafInC = "Negation as failure not allowed in Planning Language C";
inline constexpr const char* kTimeKeyword = "Keyword 'time' not allowed here";

// Reader: a goal query replacing an earlier one (a whole line, not counted):
//   Warning: goal: f? (3) replaces goal: g? (2)
inline constexpr const char* kGoalReplacedPrefix = "Warning: goal: ";
// The leading parenthesis closes the one around the new goal's plan length, and the trailing space
// separates the old goal's text.
inline constexpr const char* kGoalReplacesWithLength = ") replaces goal: ";
inline constexpr const char* kGoalReplacesWithoutLength = ") replaces goal:";

// Translation.
inline constexpr const char* kBackgroundWeakConstraints = "Background knowledge must not contain weak constraints.";
inline constexpr const char* kBackgroundAggregates = "Background knowledge must not contain aggregates.";
inline constexpr const char* kBackgroundNotStratified =
    "Warning: Background knowledge is either unstratified or includes disjunction.";
// addDeclaration compares a new name with the declared fluents and actions alone, so a clash with
// the background knowledge has this message and the next one.
inline constexpr const char* kFluentNameUsed =
    "Predicate names used in the background knowledge can not be used as fluent names.";
inline constexpr const char* kActionNameUsed =
    "Predicate names used in the background knowledge can not be used as action names.";
// The if-part is judged in the same state as the head, while an action leads from one state to the
// next and so belongs in the after-part, as in "caused at(B,L) after move(B,L)".
inline constexpr const char* kActionInIfPart = "Actions must not be used in the if-part of causation rules.";
inline constexpr const char* kRuleNotTranslated = "Error while translating rule:";
inline constexpr const char* kDeclarationNotTranslated = "Error while translating declaration:";
// A minimum of 3 with a maximum of 2, for example, could be met by no set of actions.
inline constexpr const char* kActionBounds =
    "-planminactions: Minimum number of actions must be less than or equal to maximum number of actions per time.";
inline constexpr const char* kTooManyActionParameters =
    "Error: Actions with this many parameters cannot be bounded per time step.";
// With length 0 the printed plan consists of STATE 0 and an empty PLAN line.
inline constexpr const char* kNoPlanLength = "Warning: No plan length given. Plan length defaults to zero.";
// A plan of length 5 has the states 0 to 5, so the number 5 itself must be available as a time
// argument.
inline constexpr const char* kMaxIntBelowPlanLength = "Warning: #maxint is smaller than plan length.";
inline constexpr const char* kNoGoal = "No goal query has been specified.";
// The goal is judged in the last state, where no action takes place: a plan of length 2 has
// actions at times 0 and 1 only.
inline constexpr const char* kGoalNotFluent = "Only fluent literals allowed in planning goal queries.";
inline constexpr const char* kGoalNotSafe = "Goal query is not safe:";

// Plan checks.
inline constexpr const char* kNotMuxStratified =
    "Warning: The domain is probably not mux-stratified, secure check might not work correctly.";

// The dialogue of the interactive mode, on standard output.
inline constexpr const char* kAskCheck = "Check whether that plan is secure (y/n)? ";
// The answer becomes the result of processPlan, and end of input counts as "no".
inline constexpr const char* kAskGoOn = "Search for other plans (y/n)? ";
inline constexpr const char* kPlanSecure = "The plan is secure.";
inline constexpr const char* kPlanNotSecure = "The plan is NOT secure.";

}  // namespace planning_messages
