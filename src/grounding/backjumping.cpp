/*
 * Works out, from the order of a body's literals, which position the join goes back to after a
 * failure or a complete substitution. Tables filled before a pass record which literal binds each
 * variable; conflict flags then change while the join runs, set by failures and cleared when a
 * binder succeeds again. The tables must be freshly cleared, by construction or reset, before
 * initialise fills them.
 */
#include "grounding/backjumping.h"

#include <algorithm>

#include "grounding/body_literals.h"

BackJumping::BackJumping(const OrderedBody& body, const std::vector<uint8_t>* headVariables)
    : body_(&body), literalCount_(body.literalCount) {
    const size_t m = size_t(body.maxVariable + 1);
    variables_.resize(size_t(literalCount_));
    binder_.assign(m, -1);
    conflict_.assign(m, 0);
    relevantVariables_.assign(m, 0);
    clearTables();
    addRelevant(headVariables);
}

void BackJumping::clearTables() {
    failTarget_.assign(size_t(literalCount_), -1);
    previousRelevant_.assign(size_t(literalCount_), -1);
    relevantBinders_.assign(size_t(literalCount_), 0);
    std::fill(binder_.begin(), binder_.end(), -1);
    std::fill(conflict_.begin(), conflict_.end(), 0);
    lastRelevantBinder_ = -1;
}

void BackJumping::addRelevant(const std::vector<uint8_t>* headVariables) {
    if (!headVariables) return;
    if (relevantVariables_.size() < headVariables->size())
        relevantVariables_.resize(headVariables->size(), 0);
    for (size_t v = 0; v < headVariables->size(); ++v) relevantVariables_[v] |= (*headVariables)[v];
}

void BackJumping::reset(const std::vector<uint8_t>* headVariables) {
    addRelevant(headVariables);
    clearTables();
}

void BackJumping::initialise(const OrderedBody& body, const int* noUndefined, const int* solved,
                             TYPECLAUSE type) {
    body_ = &body;
    std::vector<uint8_t> seen(binder_.size(), 0);
    // Positions come in ascending order, so the first literal able to bind a variable stays its
    // binder.
    auto record = [&](int v, int position) {
        if (!seen[size_t(v)]) {
            seen[size_t(v)] = 1;
            binder_[size_t(v)] = position;
        }
    };
    for (int i = 0; i < literalCount_; ++i) {
        const int index = body.order[size_t(i)];
        const TLITERAL<ATOM>& literal = body.body[size_t(index)];
        std::vector<int>& variables = variables_[size_t(index)];
        variables.clear();
        unsigned predicate = literal.atom.getPredicate();
        if (literal.atom.isAggregate()) {
            variables = body.requiredVariables[size_t(index)];
            const AGGREGATEATOM& aggregate = literal.atom.getAggregate();
            if (!literal.negative && aggregate.assignment && aggregate.lowerGuard.isVariable())
                record(int(aggregate.lowerGuard.index), i);
            if (const ATOM* aux = auxiliaryAtom(literal.atom)) predicate = aux->getPredicate();
        } else {
            appendArgumentVariables(literal.atom, variables);
            if (!literal.negative) {
                for (int v : variables) record(v, i);
            }
        }
        for (int v : variables) {
            // A variable this literal binds itself gives no earlier place to go back to. For a(X),
            // b(Y), c(X,Y,Z) the binders are 0, 1 and 2, so failTarget_[2] is 1.
            if (binder_[size_t(v)] != i)
                failTarget_[size_t(i)] = std::max(failTarget_[size_t(i)], binder_[size_t(v)]);
        }
        const bool open = !(solved[predicate] && noUndefined[predicate]);
        if (type == WEAK_CONSTRAINT_CLAUSE || open) {
            for (int v : variables) relevantVariables_[size_t(v)] = 1;
        }
    }
    for (size_t v = 0; v < binder_.size(); ++v) {
        if (relevantVariables_[v] && binder_[v] >= 0) relevantBinders_[size_t(binder_[v])] = 1;
    }
    int greatest = -1;
    for (int i = 0; i < literalCount_; ++i) {
        // Stored before i itself counts, so the entry lies strictly below i: relevant binders 0
        // and 2 among four positions give -1, 0, 0, 2.
        previousRelevant_[size_t(i)] = greatest;
        if (relevantBinders_[size_t(i)]) greatest = i;
    }
    lastRelevantBinder_ = greatest;
}

void BackJumping::setConflict(int position) {
    for (int v : variablesAt(position)) conflict_[size_t(v)] = 1;
}

void BackJumping::clearConflict(int position) {
    for (int v : variablesAt(position)) {
        if (binder_[size_t(v)] == position) conflict_[size_t(v)] = 0;
    }
}

int BackJumping::findJumpTarget(int position) const {
    int target = -1;
    for (size_t v = 0; v < conflict_.size(); ++v) {
        if (conflict_[v] && binder_[v] < position) target = std::max(target, binder_[v]);
    }
    return target;
}

int BackJumping::afterFailure(int position) {
    setConflict(position);
    int target = failTarget_[size_t(position)];
    while (target != -1 && isAggregateAt(target)) {
        // The aggregate's own variables join the conflict and the search goes on strictly below
        // it, which also ends the loop.
        setConflict(target);
        target = findJumpTarget(target);
    }
    return target;
}

// limit is the nearest relevant binder still to be retried; jumping past it would lose solutions.
// At position 2 with limit 0, a conflict variable bound at 1 gives target 1 and keeps the limit;
// without one the target is 0 and limit becomes -1.
int BackJumping::afterFailureOnReentry(int position, int& limit) {
    setConflict(position);
    int target = std::max(findJumpTarget(position), limit);
    while (target != -1 && isAggregateAt(target)) {
        setConflict(target);
        // Without this step the maximum below would yield the same aggregate again and the loop
        // would not end.
        if (target == limit) limit = previousRelevant_[size_t(target)];
        target = std::max(findJumpTarget(target), limit);
    }
    if (target != -1 && target == limit) limit = previousRelevant_[size_t(limit)];
    return target;
}

int BackJumping::afterSolution(int& limit) {
    // This is -1 when no relevant variable has a binder; the join then ends after this solution.
    int target = lastRelevantBinder_;
    limit = target;
    while (target != -1 && isAggregateAt(target)) {
        setConflict(target);
        limit = previousRelevant_[size_t(target)];
        target = std::max(findJumpTarget(target), limit);
    }
    if (target != -1) limit = previousRelevant_[size_t(target)];
    return target;
}

// An aggregate is never a jump target, so it is entered from the left and needs no limit.
int BackJumping::afterAggregateFailure(int position) { return afterFailure(position); }
