// Passes 2 and 3 of the branching step examine many variables under one
// assignment, and in check programs their look-aheads share most of their work:
// each of many literals l has a binary clause (not l, m) with the same m, so its
// look-ahead propagates m and everything m implies. The look-aheads of a pass are
// therefore grouped: a literal m that several of the literals to examine imply so
// is propagated once, each of them on top of m's closure, and taken back to it.
//
// Each look-ahead still gets exactly the outcome of its own look-ahead alone.
// Unit propagation reaches the same closure in any order, with a conflict or
// without, and leaves every clause with the same length; a clause is pushed on
// the shortened stack once per shortening from a length of three or more, so
// the stack holds the same clauses as often, and the score is the same.
//
// What does depend on the order is the trace a look-ahead leaves in value_: a
// variable that the search never assigns again reports the value it was last
// given, by whichever look-ahead that was, and a failed look-ahead gives values up
// to its conflict in its own propagation order. Grouped look-aheads therefore
// write their values to tentativeValue_ and record their closures; a closure is
// written to value_ when the examination reaches its literal, and a failed
// grouped look-ahead is run again alone, in order, before its variable is fixed.
//
// A literal's look-ahead runs when the examination reaches it. When the literal
// implies, through a binary clause, a literal m that many binary clauses contain,
// m's group is formed from the literals still to examine that imply m so, and
// their outcomes hold until the assignment changes: every fix starts a new epoch.
// Otherwise the literal is looked ahead on alone, straight into value_.
#include <cassert>

#include "checker/sat_search.h"

bool SatSolver::examinePass(Score variant) {
    candidates_.clear();
    weighLiterals(variant);
    ++epoch_;
    closureLiterals_.clear();
    for (int v = 0; v < variableCount_; ++v) {
        if (!examinable(v, variant)) continue;
        const int positive = literalOf(v, 1), negative = literalOf(v, 0);
        int failed = negative;
        if (lookAheadOutcome(positive, variant) == FAILED) {
            failed = positive;
        } else {
            reductionTrue_[v] = outcome_[positive];
            if (lookAheadOutcome(negative, variant) != FAILED) {
                reductionFalse_[v] = outcome_[negative];
                candidates_.push_back(v);
                continue;
            }
        }
        const int value = isPositive(failed) ? 1 : 0;
        if (outcomeEpoch_[failed] == epoch_) {
            const size_t trailMark = trail_.size(), shortenedMark = shortened_.size();
            assignTentatively(v, value, value_.data());
            [[maybe_unused]] const bool survived = satLookaheadPropagate(0, value_.data());
            assert(!survived);
            restore(trailMark, shortenedMark);
        }
        const size_t fixedFrom = trail_.size();
        fix(v, 1 - value);
        ++epoch_;
        closureLiterals_.clear();
        if (!satPropagate()) return false;
        for (size_t i = fixedFrom; i < trail_.size(); ++i) unweigh(trail_[i]);
    }
    return true;
}

int64_t SatSolver::lookAheadOutcome(int literal, Score variant) {
    if (outcomeEpoch_[literal] == epoch_) return grouped(literal);
    // The literal m it implies that the most binary clauses contain, by the counts of pass 1.
    const int falsified = negation(literal);
    int parent = -1;
    uint32_t most = 1;
    bool impliesAny = false;
    for (const int *d = occurrencesBegin(falsified), *end = occurrencesEnd(falsified); d != end; ++d) {
        if (clauseState_[*d] != 2) continue;
        impliesAny = true;
        const int m = otherFreeLiteral(*d, falsified);
        if (m < 0) continue;
        const uint32_t binary = isPositive(m) ? posBinary_[variableOf(m)] : negBinary_[variableOf(m)];
        if (binary > most) {
            parent = m;
            most = binary;
        }
    }
    if (!impliesAny) return unitLookAhead(literal);
    if (parent >= 0 && formGroup(parent, literal, variant)) {
        lookAheadGroup(parent, parent > literal && examinable(variableOf(parent), variant));
        return grouped(literal);
    }
    const size_t trailMark = trail_.size(), shortenedMark = shortened_.size();
    assignTentatively(variableOf(literal), isPositive(literal), value_.data());
    outcome_[literal] = satLookaheadPropagate(0, value_.data()) ? score(shortenedMark) : FAILED;
    restore(trailMark, shortenedMark);
    return outcome_[literal];
}

// The look-ahead on a literal that no binary clause makes imply another: it only
// shortens the clauses of its negation, none to a unit, so it cannot fail, and its
// score is that of the clauses it leaves with two literals (three now), whose free
// literals are those of now but for its own negation.
int64_t SatSolver::unitLookAhead(int literal) {
    assert(unitQueue_.empty());
    ++lookaheadCount_;
    value_[variableOf(literal)] = isPositive(literal);
    const int falsified = negation(literal);
    const int64_t ownWeight = literalWeight_[falsified];
    int64_t sum = 0;
    for (const int *d = occurrencesBegin(falsified), *end = occurrencesEnd(falsified); d != end; ++d) {
        if (clauseState_[*d] == 3) sum += freeWeight(*d) - ownWeight;
    }
    outcome_[literal] = sum;
    return sum;
}

// The members of parent's group: `first` and the later literals to examine that
// imply the parent through a binary clause. True when there are at least two.
bool SatSolver::formGroup(int parent, int first, Score variant) {
    members_.assign(1, first);
    for (const int *d = occurrencesBegin(parent), *end = occurrencesEnd(parent); d != end; ++d) {
        if (clauseState_[*d] != 2) continue;
        const int other = otherFreeLiteral(*d, parent);
        if (other < 0) continue;
        const int member = negation(other);
        if (member > first && outcomeEpoch_[member] != epoch_ && examinable(variableOf(member), variant))
            members_.push_back(member);
    }
    return members_.size() > 1;
}

// The look-ahead on `parent`, whose outcome is kept when the parent is still to
// be examined, and on top of its closure that on each member of its group. A
// member that the closure already made true has the same closure; one it made
// false fails.
void SatSolver::lookAheadGroup(int parent, bool parentExamined) {
    signed char* const values = tentativeValue_.data();
    const size_t trailMark = trail_.size(), shortenedMark = shortened_.size();
    assignTentatively(variableOf(parent), isPositive(parent), values);
    const bool survived = satLookaheadPropagate(0, values);
    int64_t parentOutcome = FAILED;
    const uint64_t parentStamp = ++stampCount_;
    if (survived) {
        parentBinary_.clear();
        parentOutcome = 0;
        for (size_t i = shortenedMark; i < shortened_.size(); ++i) {
            const int c = shortened_[i];
            if (parentShortenedStamp_[c] != parentStamp) {
                parentShortenedStamp_[c] = parentStamp;
                parentShortenings_[c] = 0;
            }
            ++parentShortenings_[c];
            if (clauseState_[c] != 2) continue;
            parentBinary_.push_back(c);
            parentOutcome += freeWeight(c);
        }
    }
    if (parentExamined && outcomeEpoch_[parent] != epoch_) setOutcome(parent, parentOutcome, trailMark);
    for (int member : members_) {
        if (outcomeEpoch_[member] == epoch_) continue;  // a clause listed twice
        const int x = variableOf(member);
        if (!survived || !free_[x]) {
            const bool sameClosure = survived && values[x] == isPositive(member);
            setOutcome(member, sameClosure ? parentOutcome : FAILED, trailMark);
            continue;
        }
        const size_t memberTrail = trail_.size(), memberShortened = shortened_.size();
        const size_t memberQueue = unitQueue_.size();
        assignTentatively(x, isPositive(member), values);
        const bool memberSurvived = satLookaheadPropagate(memberQueue, values);
        setOutcome(member, memberSurvived ? memberScore(memberShortened, parentStamp) : FAILED, trailMark);
        restore(memberTrail, memberShortened, memberQueue);
    }
    restore(trailMark, shortenedMark);
}

// A member's score without walking its parent's part of the shortened stack
// again. Those entries whose clause has two literals left are the parent's binary
// clauses, which the member may only have shortened further or satisfied, and
// the clauses the member itself left with two literals. Such a clause was pushed
// on every shortening since the look-aheads began (from three literals or more):
// once per entry of the member's part, and once per entry of the parent's part,
// one for each literal the parent made false (a clause the parent left with one
// literal is not at two now).
int64_t SatSolver::memberScore(size_t memberShortened, uint64_t parentStamp) {
    const int32_t* const state = clauseState_.data();
    int64_t total = 0;
    for (int c : parentBinary_) {
        if (state[c] == 2) total += freeWeight(c);
    }
    const uint64_t memberStamp = ++stampCount_;
    for (size_t i = memberShortened; i < shortened_.size(); ++i) {
        const int c = shortened_[i];
        if (state[c] != 2) continue;
        const int64_t weight = freeWeight(c);
        total += weight;
        if (clauseStamp_[c] == memberStamp) continue;
        clauseStamp_[c] = memberStamp;
        if (parentShortenedStamp_[c] == parentStamp) total += weight * parentShortenings_[c];
    }
    return total;
}

// The outcome of a grouped look-ahead, with its closure when it succeeded.
void SatSolver::setOutcome(int literal, int64_t outcome, size_t trailMark) {
    outcome_[literal] = outcome;
    outcomeEpoch_[literal] = epoch_;
    if (outcome == FAILED) return;
    closureBegin_[literal] = uint32_t(closureLiterals_.size());
    for (size_t i = trailMark; i < trail_.size(); ++i) {
        const int v = trail_[i];
        closureLiterals_.push_back(literalOf(v, tentativeValue_[v]));
    }
    closureEnd_[literal] = uint32_t(closureLiterals_.size());
}

// The outcome of a grouped look-ahead when the examination reaches its literal:
// its closure goes to value_ now, as the look-ahead alone would have left it.
int64_t SatSolver::grouped(int literal) {
    if (outcome_[literal] == FAILED) return FAILED;
    for (uint32_t i = closureBegin_[literal]; i < closureEnd_[literal]; ++i) {
        const int made = closureLiterals_[i];
        value_[variableOf(made)] = isPositive(made);
    }
    return outcome_[literal];
}
