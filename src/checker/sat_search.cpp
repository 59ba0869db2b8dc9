#include "checker/sat_search.h"

#include <algorithm>

bool SatSolver::satCheck(const CheckProgram& program, char* modelMask, size_t atomCount) {
    variableCount_ = int(program.variableCount());
    literals_ = program.literals.data();
    clauseStart_ = program.clauseStart.data();
    totalClauses_ = int(program.clauseCount());
    trail_.reserve(program.variableCount());
    satisfied_.reserve(program.clauseCount());
    shortened_.reserve(program.literals.size());
    unitQueue_.reserve(program.clauseCount());
    trail_.clear();
    satisfied_.clear();
    shortened_.clear();
    unitQueue_.clear();
    candidates_.clear();
    const bool built = satBuildInstance();
    if (built) {
        // What the unit clauses decided stays for the whole search.
        trail_.clear();
        satisfied_.clear();
        shortened_.clear();
        secondLevelThreshold_ = variableCount_ / 6;
        satSearch();
    }
    const bool satisfiable = built && satisfied_.size() == clauseCount_;
    if (satisfiable && modelMask) {
        std::fill(modelMask, modelMask + atomCount, 0);
        for (int v = 0; v < variableCount_; ++v) {
            if (value_[v] == 1) modelMask[program.atomOfVariable[v]] = 1;
        }
    }
    return satisfiable;
}

// Clause tables and occurrence lists of the instance, every variable free and,
// until it is given a value, false; then the unit clauses are propagated. The
// binary and other occurrence counts start as the look-ahead expects them before
// its first scan: clauses of exactly two and of exactly three literals.
bool SatSolver::satBuildInstance() {
    const int n = variableCount_;
    const int m = totalClauses_;
    clauseState_.resize(m);
    value_.assign(n, 0);
    alternative_.assign(n, -1);
    free_.assign(n, 1);
    satisfiedMark_.resize(n);
    shortenedMark_.resize(n);
    negBinary_.assign(n, 0);
    negOther_.assign(n, 0);
    posBinary_.assign(n, 0);
    posOther_.assign(n, 0);
    literalWeight_.resize(2 * size_t(n));
    scoreWeight_.resize(2 * size_t(n));
    reductionTrue_.resize(n);
    reductionFalse_.resize(n);
    tentativeValue_.resize(n);
    outcome_.resize(2 * size_t(n));
    outcomeEpoch_.assign(2 * size_t(n), 0);
    closureBegin_.resize(2 * size_t(n));
    closureEnd_.resize(2 * size_t(n));
    parentShortenedStamp_.assign(m, 0);
    parentShortenings_.resize(m);
    clauseStamp_.assign(m, 0);
    occurrenceStart_.assign(2 * size_t(n) + 1, 0);
    for (int c = 0; c < m; ++c) {
        const int length = int(clauseEnd(c) - clauseBegin(c));
        clauseState_[c] = length;
        if (length == 1) unitQueue_.push_back(c);
        for (const int* l = clauseBegin(c); l != clauseEnd(c); ++l) {
            ++occurrenceStart_[*l + 1];
            const int v = variableOf(*l);
            if (length == 2) ++(isPositive(*l) ? posBinary_ : negBinary_)[v];
            if (length == 3) ++(isPositive(*l) ? posOther_ : negOther_)[v];
        }
    }
    for (size_t l = 0; l < 2 * size_t(n); ++l) occurrenceStart_[l + 1] += occurrenceStart_[l];
    occurrences_.resize(occurrenceStart_.back());
    occurrenceFill_.assign(occurrenceStart_.begin(), occurrenceStart_.end() - 1);
    for (int c = 0; c < m; ++c) {
        for (const int* l = clauseBegin(c); l != clauseEnd(c); ++l) occurrences_[occurrenceFill_[*l]++] = c;
    }
    if (!satPropagate()) return false;
    clauseCount_ = size_t(m) - satisfied_.size();
    return true;
}

// Branching steps and unit propagation until every clause is satisfied, or until
// backtracking finds no alternative left (the trail is empty).
void SatSolver::satSearch() {
    unitQueue_.clear();
    secondLevelStamp_.assign(variableCount_, 0);
    lookaheadCount_ = 0;
    for (;;) {
        if (unitQueue_.empty() && satBranch() == -1) satBacktrack();
        if (!satPropagate()) satBacktrack();
        if (trail_.empty() || satisfied_.size() == clauseCount_) return;
    }
}

// Walks the unit queue, including the clauses queued on the way: the first free
// literal of each still active clause is made true.
bool SatSolver::satPropagate() {
    for (size_t q = 0; q < unitQueue_.size(); ++q) {
        const int c = unitQueue_[q];
        if (clauseState_[c] >= SATISFIED) continue;
        const int literal = firstFreeLiteral(c);
        if (literal < 0) continue;
        const int v = variableOf(literal);
        value_[v] = isPositive(literal);
        alternative_[v] = -1;
        const int falsified = negation(literal);
        int32_t* const state = clauseState_.data();
        for (const int *d = occurrencesBegin(falsified), *end = occurrencesEnd(falsified); d != end; ++d) {
            const int e = *d;
            if (state[e] >= SATISFIED) continue;
            if (state[e] == 1) return false;
            if (state[e] == 2) unitQueue_.push_back(e);
            --state[e];
            shortened_.push_back(e);
        }
        free_[v] = 0;
        trail_.push_back(v);
        satisfyClausesOf(literal);
    }
    unitQueue_.clear();
    return true;
}

void SatSolver::assignAndSimplify(int v) {
    free_[v] = 0;
    trail_.push_back(v);
    const int made = literalOf(v, value_[v]);
    const int falsified = negation(made);
    int32_t* const state = clauseState_.data();
    for (const int *d = occurrencesBegin(falsified), *end = occurrencesEnd(falsified); d != end; ++d) {
        const int e = *d;
        if (state[e] >= SATISFIED) continue;
        if (state[e] == 2) unitQueue_.push_back(e);
        --state[e];
        shortened_.push_back(e);
    }
    satisfyClausesOf(made);
}

void SatSolver::satisfyClausesOf(int literal) {
    int32_t* const state = clauseState_.data();
    for (const int *d = occurrencesBegin(literal), *end = occurrencesEnd(literal); d != end; ++d) {
        if (state[*d] >= SATISFIED) continue;
        state[*d] += SATISFIED;
        satisfied_.push_back(*d);
    }
}

// Chronological: variables without an alternative become free again; the first
// one with an alternative gets back the clauses satisfied and shortened since it
// was branched on, and takes its alternative.
bool SatSolver::satBacktrack() {
    unitQueue_.clear();
    while (!trail_.empty()) {
        const int v = trail_.back();
        trail_.pop_back();
        if (alternative_[v] < 0) {
            free_[v] = 1;
            continue;
        }
        for (size_t i = satisfiedMark_[v]; i < satisfied_.size(); ++i) clauseState_[satisfied_[i]] -= SATISFIED;
        satisfied_.resize(satisfiedMark_[v]);
        for (size_t i = shortenedMark_[v]; i < shortened_.size(); ++i) ++clauseState_[shortened_[i]];
        shortened_.resize(shortenedMark_[v]);
        value_[v] = alternative_[v];
        alternative_[v] = -1;
        assignAndSimplify(v);
        return true;
    }
    return false;
}
