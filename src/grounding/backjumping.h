// BackJumping: what the join needs to backtrack non-chronologically. On a failure it
// jumps straight back to the nearest earlier literal that binds one of the
// variables involved in the failure (the conflict variables); after a complete
// substitution it jumps back to the last literal binding a variable that reaches
// the ground clause (a relevant variable), so alternatives differing only in
// irrelevant variables are skipped. Aggregate literals are never jump targets.
//
// Example: for h(X) :- p(X), q(Y), r(X) with r empty for some X, the failure of r
// jumps over q to p, the binder of X.
#pragma once

#include <cstdint>
#include <vector>

#include "grounding/ordered_body.h"

enum TYPECLAUSE : int { RULE_CLAUSE = 0, CONSTRAINT_CLAUSE = 1, WEAK_CONSTRAINT_CLAUSE = 2 };

class BackJumping {
  public:
    // `headVariables`: one flag per variable number (null for constraints).
    BackJumping(const OrderedBody& body, const std::vector<uint8_t>* headVariables);

    // Computes the tables for the body's current order.
    void initialise(const OrderedBody& body, const int* noUndefined, const int* solved, TYPECLAUSE type);
    // Before a further delta pass; relevant variables found so far stay relevant.
    void reset(const std::vector<uint8_t>* headVariables);

    void setConflict(int position);
    void clearConflict(int position);
    int findJumpTarget(int position) const;

    // The four target rules; -1 means no target.
    int afterFailure(int position);                       // entered from the left
    int afterFailureOnReentry(int position, int& limit);  // re-entered after a jump
    int afterSolution(int& limit);                        // after a complete substitution
    int afterAggregateFailure(int position);              // aggregate found certainly false

  private:
    void clearTables();
    void addRelevant(const std::vector<uint8_t>* headVariables);
    bool isAggregateAt(int position) const { return (*body_).isAggregateAt(position); }
    const std::vector<int>& variablesAt(int position) const {
        return variables_[size_t(body_->order[size_t(position)])];
    }

    const OrderedBody* body_;                  // the body whose order the tables follow
    int literalCount_;                         // n
    std::vector<std::vector<int>> variables_;  // per literal index: its variables (aggregates: required ones)
    std::vector<int> binder_;                  // per variable: position of its binder, -1 none
    std::vector<int> failTarget_;              // per position: greatest binder of its variables below it
    std::vector<int> previousRelevant_;        // per position: greatest relevant binder below it
    std::vector<uint8_t> relevantVariables_;   // per variable: its value reaches the ground clause
    std::vector<uint8_t> relevantBinders_;     // per position: binds a relevant variable
    std::vector<uint8_t> conflict_;            // per variable: involved in a failure of this pass
    int lastRelevantBinder_ = -1;              // greatest relevant binder, -1 none
};
