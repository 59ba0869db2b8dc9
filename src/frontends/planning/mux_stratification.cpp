// The selections are those of a walk over the rules in order: a rule without
// conflicts with later rules is always taken; a rule with conflicts is tried left
// out and then taken, which excludes the later rules it conflicts with. The test
// fails at the first selection whose dependency graph has a negative edge inside a
// component.
//
// The walk is exponential in the rules with conflicts, so it runs on independent
// parts only. A negative cycle of a selection lies inside one component C of the
// graph of all the step's rules, and uses only rules internal to C (head in C and
// a body atom or a second head atom in C). Other rules never decide the test and
// are dropped; taking them excludes nothing that leaving them out would not. The
// rest falls apart into groups joined by sharing a component or by a conflict, and
// the selections of different groups combine freely: the test holds when it holds
// for each group alone. Inertia, the common case, makes groups of two rules.
#include "frontends/planning/mux_stratification.h"

#include <algorithm>
#include <numeric>
#include <optional>
#include <string>
#include <unordered_map>

#include "depgraph/depgraph.h"
#include "frontends/planning/plan_atoms.h"

namespace {

using Conflicts = std::vector<std::vector<unsigned>>;  // per rule: later rules it conflicts with

bool isFluentAt(GATOM atom, int step) {
    return fluentMask[atom.getIndex()] && timeOfAtom(atom.getAtom()) == step;
}

// The ground atom of the complementary fluent (f and -f), if grounding made it.
std::optional<unsigned> complementOf(GATOM atom) {
    const ATOM& a = atom.getAtom();
    std::string_view name = a.getName();
    const std::string complement = name.starts_with("-") ? std::string(name.substr(1)) : "-" + std::string(name);
    ATOM result;
    if (!ATOM::getAtomByPredName(complement, a.getParams(), result)) return std::nullopt;
    return GroundAtoms.find(result);
}

uint64_t literalKey(unsigned atom, bool negative) { return uint64_t(atom) << 1 | uint64_t(negative); }

// Rule n > o conflicts with rule o when a body literal p of o over a fluent of the
// step contradicts a body literal of n: p against the complementary atom, or p
// against its own atom under "not" (either way round).
Conflicts findConflicts(const std::vector<const GroundRule*>& rules, int step) {
    std::unordered_map<uint64_t, std::vector<unsigned>> rulesWith;  // literal key -> rules, ascending
    for (unsigned j = 0; j < rules.size(); ++j) {
        for (const TLITERAL<GATOM>& q : *rules[j]->body) {
            if (isFluentAt(q.atom, step)) rulesWith[literalKey(q.atom.getIndex(), q.negative)].push_back(j);
        }
    }
    auto collect = [&](std::vector<unsigned>& into, unsigned o, uint64_t key) {
        auto found = rulesWith.find(key);
        if (found == rulesWith.end()) return;
        for (unsigned n : found->second)
            if (n > o) into.push_back(n);
    };
    Conflicts conflicts(rules.size());
    for (unsigned o = 0; o < rules.size(); ++o) {
        std::vector<unsigned>& list = conflicts[o];
        for (const TLITERAL<GATOM>& p : *rules[o]->body) {
            if (!isFluentAt(p.atom, step)) continue;
            const unsigned a = p.atom.getIndex();
            if (p.negative) {
                collect(list, o, literalKey(a, false));
            } else {
                collect(list, o, literalKey(a, true));
                if (auto complement = complementOf(p.atom)) collect(list, o, literalKey(*complement, false));
            }
        }
        std::sort(list.begin(), list.end());
        list.erase(std::unique(list.begin(), list.end()), list.end());
    }
    return conflicts;
}

// The walk over the rules of one group.
class SelectionWalk {
  public:
    SelectionWalk(const std::vector<const GroundRule*>& rules, const Conflicts& conflicts)
        : rules_(rules), conflicts_(conflicts), excluded_(rules.size(), 0) {}

    // Whether every selection from rule k on, with the rules before k decided, is
    // stratified; leaves the selection and the exclusions as it found them.
    bool allStratifiedFrom(size_t k) {
        const size_t selectedBefore = selected_.size();
        std::vector<unsigned> excludedHere;
        bool stratified = true;
        for (; k < rules_.size(); ++k) {
            if (excluded_[k]) continue;
            if (!conflicts_[k].empty()) {
                if (!allStratifiedFrom(k + 1)) {  // rule k left out
                    stratified = false;
                    break;
                }
                for (unsigned n : conflicts_[k]) {
                    ++excluded_[n];
                    excludedHere.push_back(n);
                }
            }
            selected_.push_back(*rules_[k]);
        }
        if (stratified) stratified = isStratified(selected_);
        selected_.resize(selectedBefore);
        for (unsigned n : excludedHere) --excluded_[n];
        return stratified;
    }

  private:
    const std::vector<const GroundRule*>& rules_;
    const Conflicts& conflicts_;
    std::vector<unsigned> excluded_;     // per rule: selected rules that exclude it
    std::vector<GroundRule> selected_;  // the selection so far
};

struct UnionFind {
    std::vector<unsigned> parent;
    explicit UnionFind(size_t n) : parent(n) { std::iota(parent.begin(), parent.end(), 0u); }
    unsigned find(unsigned x) {
        while (parent[x] != x) x = parent[x] = parent[parent[x]];
        return x;
    }
    void join(unsigned a, unsigned b) { parent[find(a)] = find(b); }
};

// The component of G that rule r lies inside of, or NO_COMPONENT: its head's
// component when that has a negative edge inside and r contributes an edge to it.
unsigned innerUnstratifiedComponent(DEPGRAPH<GATOM>& graph, const GroundRule& r) {
    const unsigned c = graph.componentOf(r.head->front().getIndex());
    if (c == DEPGRAPH<GATOM>::NO_COMPONENT || graph.isStratified(c)) return DEPGRAPH<GATOM>::NO_COMPONENT;
    if (r.head->size() > 1) return c;
    for (const TLITERAL<GATOM>& literal : *r.body)
        if (graph.componentOf(literal.atom.getIndex()) == c) return c;
    return DEPGRAPH<GATOM>::NO_COMPONENT;
}

}  // namespace

bool isStratified(const std::vector<GroundRule>& rules) {
    DEPGRAPH<GATOM> graph(rules, {}, DG_NEGATIONS_AND_DISJUNCTIONS);
    for (unsigned k = 0; k < graph.componentCount(); ++k)
        if (!graph.isStratified(k)) return false;
    return true;
}

bool isMuxStratified(const std::vector<const GroundRule*>& stepRules, int step) {
    std::vector<GroundRule> copies;
    copies.reserve(stepRules.size());
    for (const GroundRule* rule : stepRules) copies.push_back(*rule);
    DEPGRAPH<GATOM> graph(copies, {}, DG_NEGATIONS_AND_DISJUNCTIONS);

    std::vector<unsigned> component(stepRules.size());
    std::vector<unsigned> relevant;  // rules that can take part in a negative cycle, ascending
    for (unsigned r = 0; r < stepRules.size(); ++r) {
        component[r] = innerUnstratifiedComponent(graph, *stepRules[r]);
        if (component[r] != DEPGRAPH<GATOM>::NO_COMPONENT) relevant.push_back(r);
    }
    if (relevant.empty()) return true;

    const Conflicts conflicts = findConflicts(stepRules, step);
    UnionFind groups(stepRules.size());
    std::unordered_map<unsigned, unsigned> firstOfComponent;
    for (unsigned r : relevant) {
        auto [first, added] = firstOfComponent.emplace(component[r], r);
        if (!added) groups.join(r, first->second);
        for (unsigned n : conflicts[r])
            if (component[n] != DEPGRAPH<GATOM>::NO_COMPONENT) groups.join(r, n);
    }

    // Each group with its rules renumbered from 0 in rule order.
    std::unordered_map<unsigned, std::vector<const GroundRule*>> groupRules;
    std::vector<unsigned> position(stepRules.size());
    for (unsigned r : relevant) {
        std::vector<const GroundRule*>& rules = groupRules[groups.find(r)];
        position[r] = unsigned(rules.size());
        rules.push_back(stepRules[r]);
    }
    std::unordered_map<unsigned, Conflicts> groupConflicts;
    for (unsigned r : relevant) {
        Conflicts& lists = groupConflicts[groups.find(r)];
        lists.emplace_back();
        for (unsigned n : conflicts[r])
            if (component[n] != DEPGRAPH<GATOM>::NO_COMPONENT) lists.back().push_back(position[n]);
    }
    for (const auto& [group, rules] : groupRules) {
        if (!SelectionWalk(rules, groupConflicts[group]).allStratifiedFrom(0)) return false;
    }
    return true;
}
