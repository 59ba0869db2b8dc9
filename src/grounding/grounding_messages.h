// Every text the grounder writes, in one place.
#pragma once

// Internal-error place when an arithmetic built-in meets an unset "#maxint".
inline constexpr const char* MAXINT_UNDEFINED = "#maxint undefined";

// Body ordering.
inline constexpr const char* UNBOUND_COMPARISON = "Simple built-in predicate used on unbound parameters.";
// The message names "-OGo0", the option that keeps the literals in their written order.
inline constexpr const char* CANNOT_COMPENSATE = "Could not compensate due to -OGo0 - giving up.";
// The text ends in an underscore without a space, so what is written next attaches directly to it.
inline constexpr const char* CYCLIC_ASSIGNMENT = "Cyclic assignment dependency for _";

// Component loop and clause reports.
inline constexpr const char* AGGREGATE_RECURSION_PREFIX = "Error on rule ";
// The prefix ends with a space and this suffix starts with one, so the rule's text fits between
// them without separators.
inline constexpr const char* AGGREGATE_RECURSION_SUFFIX =
    " : the predicates appearing in the aggregate atom cannot be recursive with the head of the rule.";
inline constexpr const char* ERROR_OCCURS_IN = "Error occurs in ";

// Aggregates.
inline constexpr const char* LOWER_GUARD_NOT_INTEGER = "Lower guard must be an integer in ";
// Kept apart from the lower-guard text so that the report tells which of the two guards is at
// fault.
inline constexpr const char* UPPER_GUARD_NOT_INTEGER = "Upper guard must be an integer in ";
// The adjacent literals join into one string; the space after "an" keeps the words apart.
inline constexpr const char* UNSTRATIFIED_ASSIGNMENT =
    "Aggregate function cannot be applied on disjunctive or unstratified predicates, if it is used in an "
    "assignment with an unbounded variable.";

// Weak constraints.
inline constexpr const char* BAD_WEIGHT = "Weight must be a non-negative integer in ";
// Separate from BAD_WEIGHT, which covers weights that are negative or not integers.
inline constexpr const char* WEIGHT_TOO_LARGE = "Weight is too large in ";
// Zero is not a valid level by this text, while BAD_WEIGHT allows a weight of zero.
inline constexpr const char* BAD_LEVEL = "Level must be a positive integer in ";

// Always-violated constraint under "-instantiate".
inline constexpr const char* VIOLATED_CONSTRAINT_LINES[] = {
    "% The following constraint will always be violated", "% so this program does not have any answer set.",
    ":- not a_Constant_Never_Occurring_In_Regular_Programs."};

// Per-clause trace of "-stats-grounding++".
inline constexpr const char* CLAUSE_INDENT = "               ";
inline constexpr const char* INSTANTIATION_TIME_LABEL = "   inst. time ";
inline constexpr const char* CLAUSE_RULE_LINE = "------------------------------";
