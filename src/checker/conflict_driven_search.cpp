/*
 * Decides satisfiability by alternating propagation and branching, learning a clause from each
 * conflict. Assignments go onto a trail split into decision levels; propagation consumes it from
 * qhead_, analysis walks it backwards, and backjumping cuts it. Two habits tie the steps together:
 * an implied literal sits first in its clause, and a learned clause has a literal of the backjump
 * level second. Values of the last model carry over to later programs through atomPhase_.
 */
#include "checker/conflict_driven_search.h"

#include <algorithm>
#include <utility>

namespace {

// Activities fade by this factor per conflict, so that recent conflicts weigh most.
constexpr double ACTIVITY_DECAY = 0.95;
constexpr double ACTIVITY_LIMIT = 1e100;
// What each clause a variable occurs in adds to its activity at the start: less
// than one conflict, so that the conflicts soon decide.
constexpr double INITIAL_ACTIVITY = 1.0 / 1024;

}  // namespace

ConflictDrivenSearch::Verdict ConflictDrivenSearch::decide(const CheckProgram& program) {
    if (program.variableCount() > MAX_VARIABLES) return Verdict::UNDECIDED;
    if (!load(program)) return Verdict::UNSATISFIABLE;
    for (;;) {
        const uint32_t conflict = propagate();
        if (conflict != NO_REASON) {
            // With no decision left to undo, the conflict follows from the clauses alone.
            if (levelStart_.empty()) return Verdict::UNSATISFIABLE;
            if (literals_.size() > learnedLimit_) return Verdict::UNDECIDED;
            const unsigned level = analyze(conflict);
            backjump(level);
            // This must follow the backjump: enqueue takes the level from levelStart_, and the
            // asserting literal is free only now. A one-literal clause is not stored, since
            // analyze returned level 0 and the literal then holds for the rest of the search.
            enqueue(learned_[0], learned_.size() == 1 ? NO_REASON : learn());
            // Raising the increment fades older activity without touching every variable: after
            // one conflict a bump counts 1 / 0.95, about 1.053, against 1 before.
            activityIncrement_ /= ACTIVITY_DECAY;
            continue;
        }
        const int v = pickBranchVariable();
        // Propagation ended without conflict and no variable is free, so the assignment is a
        // model.
        if (v < 0) {
            keepPhases(program);
            return Verdict::SATISFIABLE;
        }
        levelStart_.push_back(uint32_t(trailSize_));
        enqueue(2 * v + (phase_[v] ? 0 : 1), NO_REASON);
    }
}

void ConflictDrivenSearch::keepPhases(const CheckProgram& program) {
    for (int v = 0; v < variableCount_; ++v) {
        const unsigned atom = program.atomOfVariable[v];
        // Phases are kept by atom because the same atom can have another variable number in the
        // next program. Atoms not yet in any model start as true.
        if (atomPhase_.size() <= atom) atomPhase_.resize(atom + 1, 1);
        atomPhase_[atom] = literalValue_[2 * v] == TRUE;
    }
}

bool ConflictDrivenSearch::load(const CheckProgram& program) {
    const int n = int(program.variableCount());
    variableCount_ = n;
    literalValue_.assign(2 * size_t(n), FREE);
    phase_.resize(n);
    for (int v = 0; v < n; ++v) {
        const unsigned atom = program.atomOfVariable[v];
        phase_[v] = atom < atomPhase_.size() ? atomPhase_[atom] : 1;
    }
    level_.resize(n);
    reason_.resize(n);
    activity_.assign(n, 0.0);
    seen_.assign(n, 0);
    if (watches_.size() < 2 * size_t(n)) watches_.resize(2 * size_t(n));
    if (binaryWatches_.size() < 2 * size_t(n)) binaryWatches_.resize(2 * size_t(n));
    for (size_t l = 0; l < 2 * size_t(n); ++l) {
        watches_[l].clear();
        binaryWatches_[l].clear();
    }
    if (trail_.size() < size_t(n)) trail_.resize(n);
    trailSize_ = 0;
    levelStart_.clear();
    qhead_ = 0;
    activityIncrement_ = 1.0;
    // The clauses are copied because propagation reorders their literals and learning appends to
    // them.
    literals_.assign(program.literals.begin(), program.literals.end());
    clauseStart_.assign(program.clauseStart.begin(), program.clauseStart.end());
    learnedLimit_ = 4 * literals_.size() + LEARNED_LITERALS;
    for (uint32_t c = 0; c < program.clauseCount(); ++c) {
        const int* const lits = literals_.data() + clauseStart_[c];
        const size_t size = clauseStart_[c + 1] - clauseStart_[c];
        // An empty head-only clause ends the test here.
        if (size == 0) return false;
        if (size == 1) {
            if (isFalse(lits[0])) return false;
            // A unit seen twice is queued once; trail_ has room for one entry per variable. No
            // level is open yet, so units land on level 0.
            if (!isTrue(lits[0])) enqueue(lits[0], NO_REASON);
            continue;
        }
        // An earlier unit may already have falsified a watched literal. That is not missed,
        // because qhead_ is still 0 and propagate visits the unit's watch lists.
        watch(c);
        // The first branches go to the variables of many clauses.
        for (size_t k = 0; k < size; ++k) activity_[variableOf(lits[k])] += INITIAL_ACTIVITY;
    }
    return true;
}

uint32_t ConflictDrivenSearch::learn() {
    const uint32_t c = uint32_t(clauseStart_.size() - 1);
    literals_.insert(literals_.end(), learned_.begin(), learned_.end());
    clauseStart_.push_back(uint32_t(literals_.size()));
    watch(c);
    return c;
}

// The watch lists are walked through pointers: a clause that moves its watch
// moves it to a literal that is not false, never to the list being walked.
uint32_t ConflictDrivenSearch::propagate() {
    const signed char* const value = literalValue_.data();
    while (qhead_ < trailSize_) {
        const int falsified = negation(trail_[qhead_++]);
        // A binary clause is settled by its other literal alone.
        for (const Watch& binary : binaryWatches_[falsified]) {
            const signed char other = value[binary.blocker];
            if (other == TRUE) continue;
            if (other == FALSE) {
                qhead_ = trailSize_;
                // This is the plain clause index, not a tagged reason, so analyze reads both
                // literals of the conflict.
                return binary.clause;
            }
            enqueue(binary.blocker, binaryReason(falsified));
        }
        std::vector<Watch>& watching = watches_[falsified];
        Watch* kept = watching.data();
        for (const Watch *w = watching.data(), *end = w + watching.size(); w != end; ++w) {
            // `kept` compacts the list in place: watches that stay are written back, moved ones
            // are left out.
            if (value[w->blocker] == TRUE) {
                *kept++ = *w;
                continue;
            }
            const uint32_t c = w->clause;
            int* const lits = literals_.data() + clauseStart_[c];
            int* const last = literals_.data() + clauseStart_[c + 1];
            // Brings the falsified literal to slot 1. Slot 0 then holds the other watch, which is
            // the literal implied if the rest is false, as analyze expects.
            if (lits[0] == falsified) std::swap(lits[0], lits[1]);
            const int first = lits[0];
            // The true literal becomes the blocker, so the next visit can skip reading the clause.
            if (value[first] == TRUE) {
                *kept++ = {c, first};
                continue;
            }
            int* k = lits + 2;
            while (k != last && value[*k] == FALSE) ++k;
            if (k != last) {
                std::swap(lits[1], *k);
                watches_[lits[1]].push_back({c, first});
                continue;
            }
            *kept++ = {c, first};
            if (value[first] == FALSE) {
                // The watches not yet visited must be copied too, or the resize would drop them
                // and their clauses would go unwatched.
                for (++w; w != end; ++w) *kept++ = *w;
                watching.resize(size_t(kept - watching.data()));
                qhead_ = trailSize_;
                return c;
            }
            enqueue(first, c);
        }
        watching.resize(size_t(kept - watching.data()));
    }
    return NO_REASON;
}

// Resolves the conflict backwards along the trail until one literal of the current level remains.
// Needs at least one open level; decide has handled level 0 before.
unsigned ConflictDrivenSearch::analyze(uint32_t conflict) {
    const unsigned currentLevel = unsigned(levelStart_.size());
    learned_.clear();
    learned_.push_back(-1);  // the asserting literal, once found
    int open = 0;            // literals of the current level still to resolve
    int resolved = -1;       // the trail literal resolved on last
    size_t index = trailSize_;
    uint32_t clause = conflict;
    int binaryOther = 0;     // the literal read of a binary reason
    do {
        const int* lits = &binaryOther;
        size_t from = 0, size = 1;
        if (clause & BINARY_REASON) {
            binaryOther = int(clause & ~BINARY_REASON);
        } else {
            lits = literals_.data() + clauseStart_[clause];
            size = clauseStart_[clause + 1] - clauseStart_[clause];
            // A reason clause lists the literal it implied first.
            from = resolved < 0 ? 0 : 1;
        }
        for (size_t k = from; k < size; ++k) {
            const int v = variableOf(lits[k]);
            // Literals false at level 0 are false under any decision, so they add nothing to the
            // learned clause.
            if (seen_[v] || level_[v] == 0) continue;
            seen_[v] = 1;
            bumpActivity(v);
            if (level_[v] >= currentLevel) {
                ++open;
            } else {
                learned_.push_back(lits[k]);
            }
        }
        // Finds the latest marked literal. While `open` is above 0 one of the current level is
        // still marked, and those lie after all lower levels on the trail, so the walk cannot
        // reach a lower one.
        do --index;
        while (!seen_[variableOf(trail_[index])]);
        resolved = trail_[index];
        seen_[variableOf(resolved)] = 0;
        // For a decision this reads NO_REASON, but a decision is the first entry of its level, so
        // `open` drops to 0 and the value is not used.
        clause = reason_[variableOf(resolved)];
        --open;
    } while (open > 0);
    learned_[0] = negation(resolved);
    unsigned backjumpLevel = 0;
    for (size_t k = 1; k < learned_.size(); ++k) {
        seen_[variableOf(learned_[k])] = 0;
        const unsigned level = level_[variableOf(learned_[k])];
        // Moves the literal of the highest remaining level to slot 1, where it is watched: levels
        // 2, 5, 3 end as 5, 2, 3 and 5 is returned. It is then among the first to become free on a
        // later backjump, so the watch stays valid.
        if (level > backjumpLevel) {
            backjumpLevel = level;
            std::swap(learned_[1], learned_[k]);
        }
    }
    return backjumpLevel;
}

void ConflictDrivenSearch::backjump(unsigned level) {
    if (levelStart_.size() <= level) return;
    // Levels above 0 start at levelStart_[level - 1], so this is where the first undone level
    // begins. With starts 3, 7, 12 and level 1, entries 0 to 6 stay.
    const size_t keep = levelStart_[level];
    for (size_t i = keep; i < trailSize_; ++i) {
        const int literal = trail_[i];
        phase_[variableOf(literal)] = (literal & 1) == 0;
        literalValue_[literal] = literalValue_[negation(literal)] = FREE;
    }
    trailSize_ = keep;
    levelStart_.resize(level);
    qhead_ = keep;
}

int ConflictDrivenSearch::pickBranchVariable() const {
    int best = -1;
    double most = -1.0;  // below every activity
    for (int v = 0; v < variableCount_; ++v) {
        // The strict comparison gives ties to the lowest variable number.
        if (isFree(v) && activity_[v] > most) {
            best = v;
            most = activity_[v];
        }
    }
    return best;
}

void ConflictDrivenSearch::bumpActivity(int v) {
    activity_[v] += activityIncrement_;
    // Scaling all activities and the increment together keeps their order and stops them from
    // overflowing to infinity.
    if (activity_[v] > ACTIVITY_LIMIT) {
        for (double& a : activity_) a /= ACTIVITY_LIMIT;
        activityIncrement_ /= ACTIVITY_LIMIT;
    }
}
