// The SQL3 front-end's messages, in one place so that their wording can be checked
// and changed in one spot. Texts that end in a line end are whole lines; the
// translation writes them to standard error and ends the run.
#pragma once

namespace sql_messages {

// Scanner and parser (through the parse-error reporter, which adds the location).
inline constexpr const char* kUnterminatedString = "Unterminated string";
// The VALUES, TABLE, derived-table and UNLESS texts carry no "Error:" prefix and no location,
// because the parse-error reporter supplies the location.
inline constexpr const char* kValuesNotSupported = "VALUES is not supported";
inline constexpr const char* kTableNotSupported = "TABLE is not supported";
inline constexpr const char* kDerivedTableNotSupported = "A query in FROM (a derived table) is not supported";
inline constexpr const char* kUnlessNotSupported = "UNLESS and SUCH THAT are not supported";
inline constexpr const char* kAllWarning = "Warning: ALL: Datalog doesn't support duplicates";

// Where a translation error was found.
inline constexpr const char* kStatementPrefix = "In statement ending at line ";
// lineError appends the scanner's line number and ":" directly to a prefix, so a prefix has to end
// in a space and leave the number out.
inline constexpr const char* kLinePrefix = "At line ";
inline constexpr const char* kSelectListLinePrefix = "At Selectlist on line ";

// Correlations (status 8, 9).
inline constexpr const char* kCorrelationPrefix = "Error: Correlation ";
// Begins with a space because it continues the sentence after the correlation's name, as
// kCorrelationMissing does.
inline constexpr const char* kCorrelationExists = " already exists.";
inline constexpr const char* kAliasWasRelation = "       You've used this correlation as an unaliased relation before.";
inline constexpr const char* kRelationWasAlias = "       You've used this unaliased relation as a correlation before.";
inline constexpr const char* kRelationTwice =
    "       You probably have the same relation twice in your selectlist,\n"
    "       without defining aliases";
inline constexpr const char* kCorrelationMissing = " doesn't exist in the current context.";

// Attributes (status 1, 2).
inline constexpr const char* kUndefinedAttribute = "Error: reference to undefined attribute '";
// Leaves a quote open that the next fragment closes: attribute a of relation r given twice reads
// "Error: Attribute 'a' occurs twice in the schema of relation 'r'."
inline constexpr const char* kAttributePrefix = "Error: Attribute '";
inline constexpr const char* kNotInActiveRelation = "' doesn't occur in any active relation";
inline constexpr const char* kAmbiguous = "' is ambiguous.";
inline constexpr const char* kSeveralCorrelations = "       There are several Correlation names for a matching relation";
inline constexpr const char* kQualifyIt = "       You'll have to qualify the attribute.";
inline constexpr const char* kEvenOtherRelations = "       There are even other relations having the same attribute:";
inline constexpr const char* kBetterQualify = "       You'd better qualifiy it.";
inline constexpr const char* kCandidates = "       Candidate relations/correlations are:";
inline constexpr const char* kRelationHeading = "       Relation:";
inline constexpr const char* kCorrelationsHeading = "       Correlations:";
inline constexpr const char* kCorrelationsOrOneHeading = "       Correlation(s):";
// Indents list entries deeper than the headings above, so that the names stand out below them.
inline constexpr const char* kListIndent = "         ";
// Shared by two messages, so a change here must fit both kNoSuchAttributeMiddle and
// kReadsItselfThroughExcept, which each close the quote opened here.
inline constexpr const char* kRelationPrefix = "Error: Relation '";
inline constexpr const char* kNoSuchAttributeMiddle = "' has no attribute '";
inline constexpr const char* kNoSuchAttributeSuffix = "'.";

// Schemas (status 1).
inline constexpr const char* kDuplicateAttributeMiddle = "' occurs twice in the schema of relation '";
inline constexpr const char* kDuplicateAttributeSuffix = "'.";

// Constants (status 1, 3).
inline constexpr const char* kNumberPrefix = "Error: The number ";
// Nine digits reach at most 999999999, which fits a 32-bit int with its maximum of 2147483647; ten
// digits may not.
inline constexpr const char* kNumberNotInteger = " is not an integer of at most 9 digits.";
inline constexpr const char* kAlwaysFalse =
    "Error: One condition will always be false.\n"
    "         The query will always be empty.\n"
    "Error: Cannot handle this yet.";

// Unsupported expressions (status 4).
inline constexpr const char* kComplexSelectList = "Error: Complex select lists not supported yet.";
inline constexpr const char* kOtherOperators = "Error: Operators other than = and AND are not supported yet.";

// Set operators (status 1).
inline constexpr const char* kOperandsPrefix = "Error: The operands of ";
// Printed for EXCEPT and INTERSECT, with the operator's name in between; combineQueries returns
// for UNION before it compares column counts.
inline constexpr const char* kOperandsColumns = " have different numbers of columns.";
// Follows kRelationPrefix and a relation of the offending component; refuseRecursionThroughExcept
// skips auxiliary names while it looks for one the user wrote.
inline constexpr const char* kReadsItselfThroughExcept = "' reads itself through EXCEPT.";

}  // namespace sql_messages
