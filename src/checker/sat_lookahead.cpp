// The branching step of the satisfiability search. Three passes over the free
// variables, each examining a wider set with a coarser score, the later ones only
// when the earlier gave fewer than ten candidates:
//   1. variables with binary occurrences in both polarities, more than three in
//      all: scored by the clauses their look-ahead shortened, deepened by a second
//      level of probes after a look-ahead that shortened more than n / 6 clauses
//      and more than any earlier one of the step;
//   2. variables with binary occurrences in both polarities, more than one in
//      one: scored by the binary occurrences of the new binary clauses' literals;
//   3. every free variable: the same score with other occurrences added.
// Passes 2 and 3 examine their variables in sat_grouped_lookahead.cpp.
// A look-ahead works in place: clauses made true stay active, shortenings to one
// literal only enter the unit queue, the others the shortened stack; restoring
// gives every queued and every stacked clause its literal back.
#include "checker/sat_search.h"

namespace {

// Enough candidates that the wider passes are not needed.
constexpr size_t ENOUGH_CANDIDATES = 10;
// The weight of the product of the two scores in the choice of the branching variable.
constexpr uint64_t PRODUCT_WEIGHT = 1024;

}  // namespace

int SatSolver::satBranch() {
    candidates_.clear();
    bestReduction_ = -1;
    // Pass 1, with pure literals fixed on the way.
    for (int v = 0; v < variableCount_; ++v) {
        if (!free_[v]) continue;
        reductionTrue_[v] = reductionFalse_[v] = 0;
        auto count = [&](int literal, uint32_t& binary, uint32_t& other) {
            const int32_t* const state = clauseState_.data();
            uint32_t twos = 0, active = 0;
            // Without branches: which clauses are active and binary is hard to predict.
            for (const int *d = occurrencesBegin(literal), *end = occurrencesEnd(literal); d != end; ++d) {
                const int32_t length = state[*d];
                twos += length == 2;
                active += length < SATISFIED;
            }
            binary = twos;
            other = active - twos;
            return active;
        };
        if (count(literalOf(v, 0), negBinary_[v], negOther_[v]) == 0) {
            fix(v, 1);
            continue;
        }
        if (count(literalOf(v, 1), posBinary_[v], posOther_[v]) == 0) {
            fix(v, 0);
            continue;
        }
        if (negBinary_[v] > 0 && posBinary_[v] > 0 && negBinary_[v] + posBinary_[v] > 3 &&
            !satExamineVariable(v) && !satPropagate())
            return -1;
    }
    if (candidates_.size() < ENOUGH_CANDIDATES && !examinePass(Score::BINARY)) return -1;
    if (candidates_.size() < ENOUGH_CANDIDATES && !examinePass(Score::WEIGHTED)) return -1;
    int best = -1;
    uint64_t bestWeight = 0;
    for (int v : candidates_) {
        if (!free_[v]) continue;
        const uint64_t r1 = uint64_t(reductionTrue_[v]), r0 = uint64_t(reductionFalse_[v]);
        const uint64_t weight = r0 + r1 + PRODUCT_WEIGHT * r0 * r1 + 1;
        if (weight > bestWeight) {
            best = v;
            bestWeight = weight;
        }
    }
    if (best < 0) return 0;
    satisfiedMark_[best] = uint32_t(satisfied_.size());
    shortenedMark_[best] = uint32_t(shortened_.size());
    value_[best] = 1;
    alternative_[best] = 0;
    assignAndSimplify(best);
    return 1;
}

bool SatSolver::satExamineVariable(int v) {
    const size_t trailMark = trail_.size();
    const size_t shortenedMark = shortened_.size();
    for (int value : {1, 0}) {
        assignTentatively(v, value, value_.data());
        bool survived = satLookaheadPropagate(0, value_.data());
        if (survived) {
            const int64_t growth = int64_t(shortened_.size() - shortenedMark);
            (value ? reductionTrue_ : reductionFalse_)[v] = growth;
            if (growth > secondLevelThreshold_ && growth > bestReduction_) {
                bestReduction_ = growth;
                survived = satDoubleLookahead(shortenedMark);
            }
        }
        restore(trailMark, shortenedMark);
        if (!survived) {
            fix(v, 1 - value);
            return false;
        }
    }
    candidates_.push_back(v);
    return true;
}

void SatSolver::assignTentatively(int v, int value, signed char* values) {
    values[v] = static_cast<signed char>(value);
    free_[v] = 0;
    unweigh(v);
    trail_.push_back(v);
    shortenTentatively(literalOf(v, 1 - value));
}

// The hot loops of every look-ahead: the tables are read through local pointers
// and the stacks pushed through local cursors, so that the stores do not make the
// compiler reload them.
void SatSolver::shortenTentatively(int falsified) {
    int32_t* const state = clauseState_.data();
    int* queued = unitQueue_.freeSlot();
    int* shortened = shortened_.freeSlot();
    for (const int *d = occurrencesBegin(falsified), *end = occurrencesEnd(falsified); d != end; ++d) {
        const int c = *d;
        const int32_t length = state[c];
        if (length >= SATISFIED) continue;
        state[c] = length - 1;
        pushShortened(c, length, queued, shortened);
    }
    unitQueue_.setEnd(queued);
    shortened_.setEnd(shortened);
}

bool SatSolver::satLookaheadPropagate(size_t from, signed char* values) {
    ++lookaheadCount_;
    int32_t* const state = clauseState_.data();
    char* const isFree = free_.data();
    int64_t* const weight = scoreWeight_.data();
    const int* const literals = literals_;
    const uint32_t* const clauseStart = clauseStart_;
    const int* const occurrences = occurrences_.data();
    const uint32_t* const occurrenceStart = occurrenceStart_.data();
    const int* queue = unitQueue_.begin() + from;
    int* queued = unitQueue_.freeSlot();
    int* shortened = shortened_.freeSlot();
    int* trail = trail_.freeSlot();
    bool conflict = false;
    // The queue holds only clauses a look-ahead shortened, which were active.
    for (; queue != queued && !conflict; ++queue) {
        const int c = *queue;
        int literal = -1;
        for (const int *l = literals + clauseStart[c], *end = literals + clauseStart[c + 1]; l != end; ++l) {
            if (isFree[variableOf(*l)]) {
                literal = *l;
                break;
            }
        }
        if (literal < 0) continue;
        const int v = variableOf(literal);
        values[v] = isPositive(literal);
        isFree[v] = 0;
        weight[literalOf(v, 1)] = weight[literalOf(v, 0)] = 0;
        *trail++ = v;
        const int falsified = negation(literal);
        for (const int *d = occurrences + occurrenceStart[falsified], *end = occurrences + occurrenceStart[falsified + 1];
             d != end; ++d) {
            const int e = *d;
            const int32_t length = state[e];
            // One test for the common case: active with two literals or more.
            if (uint32_t(length - 2) >= uint32_t(SATISFIED - 2)) {
                if (length >= SATISFIED) continue;
                conflict = true;
                break;
            }
            state[e] = length - 1;
            pushShortened(e, length, queued, shortened);
        }
    }
    unitQueue_.setEnd(queued);
    shortened_.setEnd(shortened);
    trail_.setEnd(trail);
    return !conflict;
}

void SatSolver::restore(size_t trailMark, size_t shortenedMark, size_t queueMark) {
    int32_t* const state = clauseState_.data();
    for (const int *c = unitQueue_.begin() + queueMark, *end = unitQueue_.end(); c != end; ++c) ++state[*c];
    unitQueue_.resize(queueMark);
    char* const isFree = free_.data();
    int64_t* const weight = scoreWeight_.data();
    const int64_t* const passWeight = literalWeight_.data();
    for (const int *v = trail_.begin() + trailMark, *end = trail_.end(); v != end; ++v) {
        isFree[*v] = 1;
        const int positive = literalOf(*v, 1), negative = literalOf(*v, 0);
        weight[positive] = passWeight[positive];
        weight[negative] = passWeight[negative];
    }
    trail_.resize(trailMark);
    for (const int *c = shortened_.begin() + shortenedMark, *end = shortened_.end(); c != end; ++c) ++state[*c];
    shortened_.resize(shortenedMark);
}

void SatSolver::fix(int v, int value) {
    value_[v] = static_cast<signed char>(value);
    alternative_[v] = -1;
    assignAndSimplify(v);
}

// The occurrence counts stay as pass 1 left them during passes 2 and 3, so each
// literal's share of a score is fixed for the pass: a literal of v adds the
// binary (and other) occurrences of its opposite literal.
void SatSolver::weighLiterals(Score variant) {
    for (int v = 0; v < variableCount_; ++v) {
        const bool binary = variant == Score::BINARY;
        literalWeight_[literalOf(v, 1)] = binary ? negBinary_[v] : negOther_[v] + 5 * int64_t(negBinary_[v]);
        literalWeight_[literalOf(v, 0)] = binary ? posBinary_[v] : posOther_[v] + 5 * int64_t(posBinary_[v]);
        if (free_[v]) {
            reweigh(v);
        } else {
            unweigh(v);
        }
    }
}

int64_t SatSolver::score(size_t shortenedMark) const {
    const int32_t* const state = clauseState_.data();
    const int* const literals = literals_;
    const uint32_t* const clauseStart = clauseStart_;
    const int64_t* const weight = scoreWeight_.data();
    int64_t sum = 0;
    for (const int *c = shortened_.begin() + shortenedMark, *end = shortened_.end(); c != end; ++c) {
        if (state[*c] != 2) continue;
        for (const int *l = literals + clauseStart[*c], *last = literals + clauseStart[*c + 1]; l != last; ++l)
            sum += weight[*l];
    }
    return sum;
}

// Probes the literals of the clauses the look-ahead left with two literals, each
// variable at most once per look-ahead (its stamp): a literal whose variable
// occurs in binary clauses of the other polarity is tried; its failure fixes the
// opposite value for the rest of the enclosing look-ahead.
bool SatSolver::satDoubleLookahead(size_t mark) {
    for (size_t p = mark; p < shortened_.size(); ++p) {
        const int c = shortened_[p];
        if (clauseState_[c] != 2) continue;
        for (const int* l = clauseBegin(c); l != clauseEnd(c); ++l) {
            const int w = variableOf(*l);
            if (!free_[w] || secondLevelStamp_[w] >= lookaheadCount_) continue;
            secondLevelStamp_[w] = lookaheadCount_;
            const bool positive = isPositive(*l);
            if ((positive ? negBinary_[w] : posBinary_[w]) == 0) continue;
            if (!probe(w, positive ? 1 : 0)) {
                bestReduction_ = -1;
                return false;
            }
        }
    }
    return true;
}

bool SatSolver::probe(int w, int value) {
    const size_t trailMark = trail_.size();
    const size_t shortenedMark = shortened_.size();
    assignTentatively(w, value, value_.data());
    const bool survived = satLookaheadPropagate(0, value_.data());
    restore(trailMark, shortenedMark);
    if (survived) {
        --lookaheadCount_;
        return true;
    }
    assignTentatively(w, 1 - value, value_.data());
    return satLookaheadPropagate(0, value_.data());
}
