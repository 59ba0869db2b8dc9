// Which recursive rules a semi-naive iteration must visit. After iteration 0 a rule
// can only produce instances that use a delta atom in one of its open literals, so
// a rule none of whose open literals has delta atoms is left out before its body is
// ordered; the component's rules are indexed by the predicates of their open
// literals once, so that an iteration only looks at the rules its delta reaches.
#include <algorithm>

#include "core/option_cells.h"
#include "grounding/grounding.h"

// Calls visit(predicate) for every open literal of the body: positive, neither EDB
// nor built-in, not solved. False when the body reads the delta whatever it holds:
// it has an open aggregate literal (never solved) or no open literal at all.
template <class VISIT>
bool GROUNDING::forEachOpenPredicate(const BODY& body, VISIT&& visit) const {
    bool open = false;
    for (auto l = body.begin(); l != body.firstNegative(); ++l) {
        const PREDICATE_NAMES::TYPE type = l->atom.getType();
        if (type == PREDICATE_NAMES::AGGREGATE_PREDICATE) return false;
        const unsigned predicate = l->atom.getPredicate();
        if (type == PREDICATE_NAMES::EDB_PREDICATE || type == PREDICATE_NAMES::BUILTIN_PREDICATE ||
            solved[predicate])
            continue;
        visit(predicate);
        open = true;
    }
    return open;
}

bool GROUNDING::readsDelta(const BODY& body) const {
    bool reads = false;
    const bool selective = forEachOpenPredicate(body, [&](unsigned p) { reads = reads || deltaCount[p] != 0; });
    return reads || !selective;
}

void GROUNDING::indexDeltaReaders(const ComponentPlan::Program& program) {
    for (unsigned p : readPredicates_) rulesReading_[p].clear();
    readPredicates_.clear();
    alwaysVisited_.clear();
    if (rulesReading_.size() < solved.size()) rulesReading_.resize(solved.size());
    for (size_t r = program.split; r < program.rules.size(); ++r) {
        if (skippedRules_[r]) continue;
        const RULE& rule = *program.rules[r];
        const bool selective = rule.body && !rule.body->empty() &&
                               forEachOpenPredicate(*rule.body, [&](unsigned p) {
                                   std::vector<uint32_t>& readers = rulesReading_[p];
                                   if (readers.empty()) readPredicates_.push_back(p);
                                   if (readers.empty() || readers.back() != r) readers.push_back(uint32_t(r));
                               });
        if (!selective) alwaysVisited_.push_back(uint32_t(r));
    }
}

const std::vector<uint32_t>& GROUNDING::rulesReadingDelta() {
    visitedRules_ = alwaysVisited_;
    for (unsigned p : deltaPredicates_) {
        const std::vector<uint32_t>& readers = rulesReading_[p];
        visitedRules_.insert(visitedRules_.end(), readers.begin(), readers.end());
    }
    std::sort(visitedRules_.begin(), visitedRules_.end());
    visitedRules_.erase(std::unique(visitedRules_.begin(), visitedRules_.end()), visitedRules_.end());
    return visitedRules_;
}
