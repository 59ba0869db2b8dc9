// The diagnosis front-end's messages, in one place. Those of the reader go
// through the parse-error reporter, which adds the location and the final ".";
// the refusals of the translation are written as they stand.
#pragma once

namespace diagnosis_messages {

// Reader of ".hyp" and ".obs" files.
inline constexpr const char* kWeightedObservation = "Weights are not allowed in observations";
inline constexpr const char* kWeightedHypothesis = "-FD selected but weighted hypothesis encountered. ";
inline constexpr const char* kUnweightedHypothesis = "-FDmincost selected but unweighted hypothesis encountered.";

// Refusals of the translation.
inline constexpr const char* kQueryGiven = "Cannot perform diagnostic reasoning in the presence of a query.";
inline constexpr const char* kReiterHypothesisNotAb =
    "Cannot perform Reiter diagnostic reasoning for hypotheses with predicate different from \"ab\".";
inline constexpr const char* kReiterMinimalDisjunctive =
    "Cannot perform Reiter subset minimal diagnostic reasoning on disjunctive theories.";
inline constexpr const char* kReiterMinimalAbInHead =
    "\"ab\" may not be used as a head literal for Reiter subset minimal diagnostic reasoning.";
inline constexpr const char* kReiterMinimalAbInPositiveBody =
    "\"ab\" may not be used in the positive body for Reiter subset minimal diagnostic reasoning.";
inline constexpr const char* kReiterNegativeRuleLiteral =
    "Cannot perform Reiter diagnostic reasoning for theories with negative body literals different from \"ab\".";
inline constexpr const char* kReiterNegativeConstraintLiteral =
    "Cannot perform Reiter diagnostic reasoning for theories with constraints with negative body literals "
    "different from \"ab\".";
inline constexpr const char* kMinimalDisjunctive =
    "Cannot perform minimal diagnostic reasoning for disjunctive theories -- that task is $Sigma^P_3$ hard!";
inline constexpr const char* kMinimalNegation =
    "Minimal diagnostic reasoning not yet implemented for theories with negation or negative observations.";
inline constexpr const char* kMinimalAggregates =
    "Cannot perform subset minimal diagnostic reasoning for theories with aggregates.";
inline constexpr const char* kMinimalWithObjects =
    "Cannot perform subset minimal diagnostic reasoning with objects.";
inline constexpr const char* kSingleErrorWithoutHypotheses =
    "Cannot perform single error diagnostic reasoning without hypotheses.";

}  // namespace diagnosis_messages
