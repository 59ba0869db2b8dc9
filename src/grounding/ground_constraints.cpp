// The constraint and weak-constraint callbacks, and the test that leaves out a
// constraint that no answer set can violate.
#include <algorithm>
#include <climits>
#include <iostream>
#include <unordered_map>
#include <unordered_set>

#include "core/exit_routines.h"
#include "core/globals.h"
#include "core/option_cells.h"
#include "core/text_forms.h"
#include "grounding/grounding.h"
#include "grounding/grounding_messages.h"

namespace {

// By predicate, the one rule of a component program with a head atom of that
// predicate; null for a predicate that more than one rule defines.
std::unordered_map<unsigned, const RULE*> uniqueDefiningRules(const ComponentPlan::Program& program) {
    std::unordered_map<unsigned, const RULE*> definers;
    for (const RULE* rule : program.rules) {
        if (!rule->head) continue;
        for (const ATOM& a : *rule->head) {
            auto [entry, isNew] = definers.try_emplace(a.getPredicate(), rule);
            if (!isNew && entry->second != rule) entry->second = nullptr;
        }
    }
    return definers;
}

bool sameArguments(const ATOM& a, const ATOM& b) {
    if (a.getArity() != b.getArity()) return false;
    for (unsigned i = 0; i < a.getArity(); ++i) {
        if (compareTerms(a.getParam(i), b.getParam(i)) != 0) return false;
    }
    return true;
}

[[noreturn]] void rejectWeakConstraint(const char* message, const WEAKCONSTRAINT& constraint) {
    std::cerr << message << constraint << std::endl;
    quit(1);
}

}  // namespace

void GROUNDING::addGroundConstraint(const CONSTRAINT& constraint, bool&, unsigned) {
    simplifyBody(constraint.getBody(), false);
    if (!groundBody_.empty()) {
        GroundConstraints.emplace_back(groundBody_);
        return;
    }
    status = ALWAYS_VIOLATED;
    if (!instantiateOnly) return;
    std::cout << VIOLATED_CONSTRAINT_LINES[0] << "\n% " << constraint << "\n"
              << VIOLATED_CONSTRAINT_LINES[1] << "\n"
              << VIOLATED_CONSTRAINT_LINES[2] << "\n";
    GroundRules.clear();
    GroundConstraints.clear();
}

void GROUNDING::addGroundWeakConstraint(const WEAKCONSTRAINT& constraint, bool&, unsigned) {
    simplifyBody(constraint.getBody(), false);
    TERM weight = constraint.weight;
    if (weight.isVariable()) {
        const TERM value = substitution[weight.index];
        if (!value.isInteger() || value.getInt() < 0) rejectWeakConstraint(BAD_WEIGHT, constraint);
        const int64_t scaled = int64_t(value.getInt()) * 1000;
        if (scaled > INT_MAX) rejectWeakConstraint(WEIGHT_TOO_LARGE, constraint);
        weight = TERM::integer(int(scaled));
    }
    TERM level = constraint.level;
    if (level.isVariable()) {
        level = substitution[level.index];
        if (!level.isInteger() || level.getInt() < 1) rejectWeakConstraint(BAD_LEVEL, constraint);
    }
    if (weight.getInt() != 0) {
        auto& target = groundBody_.empty() ? ViolatedWeakConstraints : GroundWeakConstraints;
        target.emplace_back(groundBody_, weight, level);
    }
    if (unsigned(level.getInt()) > weakConstraintLevels) weakConstraintLevels = unsigned(level.getInt());
}

/*
 * A constraint need not be instantiated when its positive IDB literals (at least
 * two, over distinct predicates, with identical arguments) are all defined by one
 * and the same rule, the only rule defining each of them, whose head atoms share
 * their arguments: such a rule never makes two of them true together (minimality).
 * A positive IDB literal over a predicate without component can never hold.
 */
bool GROUNDING::skipConstraint(const CONSTRAINT& constraint) const {
    const size_t positives = constraint.positiveCount();
    auto isIdb = [&](size_t i) { return constraint[i].atom.getType() == PREDICATE_NAMES::IDB_PREDICATE; };
    size_t first = 0;
    while (first < positives && !isIdb(first)) ++first;
    if (first == positives) return false;
    const TLITERAL<ATOM>& p = constraint[first];
    if (!graph.hasComponent(p.atom.getPredicate())) return true;
    if (first + 1 == positives) return false;
    const unsigned component = graph.componentOf[p.atom.getPredicate()];
    auto [cached, isNew] = uniqueDefiners_.try_emplace(component);
    if (isNew) cached->second = uniqueDefiningRules(graph.programs[component]);
    const std::unordered_map<unsigned, const RULE*>& definers = cached->second;
    const auto definerOf = [&](unsigned predicate) {
        const auto found = definers.find(predicate);
        return found == definers.end() ? nullptr : found->second;
    };
    const RULE* defining = definerOf(p.atom.getPredicate());
    if (!defining) return false;
    std::unordered_set<unsigned> earlierPredicates;  // of the literals before the current one
    for (size_t j = 0; j <= first; ++j) earlierPredicates.insert(constraint[j].atom.getPredicate());
    bool metLater = false;
    for (size_t i = first + 1; i < positives; ++i) {
        const TLITERAL<ATOM>& q = constraint[i];
        const bool repeatsPredicate = !earlierPredicates.insert(q.atom.getPredicate()).second;
        if (!isIdb(i)) continue;
        metLater = true;
        if (!graph.hasComponent(q.atom.getPredicate())) return true;
        if (!sameArguments(q.atom, p.atom)) return false;
        if (repeatsPredicate) return false;
        if (definerOf(q.atom.getPredicate()) != defining) return false;
    }
    if (!metLater) return false;
    const TDISJUNCTION<ATOM>& head = *defining->head;
    for (const ATOM& a : head) {
        if (!sameArguments(a, head[0])) return false;
    }
    return true;
}
