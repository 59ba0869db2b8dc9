// The input language's messages, in one place so that their wording can be
// checked and changed in one spot. Every text goes through the parse-error
// reporter (parse_error.h), which adds the location and the final ".".
#pragma once

#include <cstring>

namespace parse_messages {

// Scanner.
inline constexpr const char* kDollarIdentifier = "identifier starts with '$'";
// Prefix and suffix enclose a value inserted between them, so their inner spaces matter: with 123
// the text reads "numeric constant 123 is too long".
inline constexpr const char* kNumberTooLongPrefix = "numeric constant ";
inline constexpr const char* kNumberTooLongSuffix = " is too long";
// Leaves a bracket open, which the text appended to it has to close.
inline constexpr const char* kUnknownCharacterPrefix = "syntax error (";

// Parser machinery.
inline constexpr const char* kSyntaxError = "syntax error";
// Returned by parserMachineText in place of the generator's wording, so it has to be declared
// before that function.
inline constexpr const char* kStackOverflow = "parser stack overflow";
inline constexpr const char* kCannotOpenInput = "can't open input";

// The system's text for a message of the parser generator: a full parser stack
// ("memory exhausted") is "parser stack overflow"; other texts stay as they are.
inline const char* parserMachineText(const char* generatorText) {
    // The whole text must match. Any other text, such as "syntax error", comes back as the same
    // pointer that was passed, so that result lives only as long as the argument. The argument
    // must not be null, since strcmp reads it.
    return std::strcmp(generatorText, "memory exhausted") == 0 ? kStackOverflow : generatorText;
}

// Terms, named constants and integers.
inline constexpr const char* kNegatedTerm = "Cannot use true negation for terms";
inline constexpr const char* kNumberOutOfRange = "number outside of given integer range";
inline constexpr const char* kMaxIntUnset = "#maxint used but no upper integer bound (option -N) given";
inline constexpr const char* kArithmeticWithoutMaxInt =
    "arithmetics is only supported if #maxint has been set";
// The brackets are split over the two parts: with 7 the text ends in "the maximum integer (7)
// occurring in input".
inline constexpr const char* kMaxIntBelowInputPrefix = "#maxint must not be less than the maximum integer (";
inline constexpr const char* kMaxIntBelowInputSuffix = ") occurring in input";
inline constexpr const char* kMaxIntNotInteger = "syntax error in #maxint statement";
// Only the full stop between the two sentences is written here; the reporter adds the last one.
inline constexpr const char* kMaxIntRedefined = "Cannot redefine #maxint. Ignoring this definition";
inline constexpr const char* kConstantNameCapital = "a constant name cannot start with a capital letter";
inline constexpr const char* kConstantNameQuoted = "a constant name cannot be a quoted string";
// The quotation mark opened here is closed by the suffix, as in "constant term 'a' already used".
inline constexpr const char* kConstantUsedPrefix = "constant term '";
inline constexpr const char* kConstantUsedSuffix = "' already used";
inline constexpr const char* kConstantIsVariable = "a variable cannot be assigned to a named constant";
inline constexpr const char* kConstantRedefinedPrefix = "cannot redefine named constant '";
inline constexpr const char* kConstantRedefinedSuffix = "'";
inline constexpr const char* kRangeNotNumeric = "integer range boundaries must be numeric constants";

// Weights of weak constraints.
inline constexpr const char* kWeightPrecision = "Number has more precision than supported. Truncated";
// The limit is the largest 32-bit signed integer counted in thousandths: 2147483.647 * 1000 =
// 2147483647.
inline constexpr const char* kWeightTooLarge = "Weight is too large (the largest weight is 2147483.647)";
inline constexpr const char* kWeightFormat = "Weak constraint has different weight-format than others";

// Statements.
inline constexpr const char* kRuleNotSafe = "Rule is not safe";
inline constexpr const char* kRuleTooManyVariables = "Rule contains too many variables";
inline constexpr const char* kConstraintNotSafe = "Constraint is not safe";
inline constexpr const char* kConstraintTooManyVariables = "Constraint contains too many variables";
inline constexpr const char* kWeakConstraintNotSafe = "Weak constraint is not safe";
inline constexpr const char* kWeakConstraintTooManyVariables = "Weak constraint contains too many variables";
inline constexpr const char* kWeightNotNumber = "A weight should be a number or a variable";
inline constexpr const char* kLevelNotNumber = "A level should be a number or a variable";
// By this wording zero is a valid weight, whereas a level starts at 1.
inline constexpr const char* kWeightNegative = "Weight must be a non-negative integer";
inline constexpr const char* kLevelNotPositive = "Level must be a positive integer";
inline constexpr const char* kQueryNotSafe = "Query is not safe";
inline constexpr const char* kQueryTooManyVariables = "Query contains too many variables";

// Aggregates.
inline constexpr const char* kGuardNotNumber = "A guard should be a number or a variable";
inline constexpr const char* kLowerGuardNegative = "Lower guard should be greater-or-equal than 0";
inline constexpr const char* kUpperGuardNegative = "Upper guard should be greater-or-equal than 0";
// A strict lower guard v is turned into v + 1 by makeGuard, which for 2147483647 would leave the
// range of a 32-bit int.
inline constexpr const char* kLowerGuardMaximal = "Lower guard should be less than MAXINT";
// A strict upper guard of 0 would become -1 in inclusive form, below the 0 that the message for
// negative upper guards sets as the least value.
inline constexpr const char* kUpperGuardZero = "Upper guard should be greater than 0";
// Ends in a space because the aggregate's name follows, as in "Unsupported aggregate predicate
// #avg".
inline constexpr const char* kUnsupportedAggregatePrefix = "Unsupported aggregate predicate ";
inline constexpr const char* kAggregationVariablesNotFree = "Variables to be aggregated over must be free";
// Concerns the conjunction inside the aggregate, not the statement around it, which has its own
// safety messages above.
inline constexpr const char* kAggregateConjunctionNotSafe = "Aggregate conjunction is not safe";

// Objects.
inline constexpr const char* kUndefinedObject = "Undefined object identifier";

// #import and #export.
inline constexpr const char* kUserNotQuoted = "user string must be enclosed by double quotes";
// Holds no part of the rejected field, because the text goes to standard error and a password must
// not be printed.
inline constexpr const char* kPasswordNotQuoted = "password string must be enclosed by double quotes";
inline constexpr const char* kSelectNotQuoted = "select string must be enclosed by double quotes";
inline constexpr const char* kDeleteNotQuoted = "delete condition must be enclosed by double quotes";
inline constexpr const char* kTypeKeywordMissing = "type definition must be start with keyword 'type'";

}  // namespace parse_messages
