// The mux-stratification test walks only over independent groups of the rules that
// can take part in a negative cycle. Here it is held against the plain walk over
// all rules of a step, on random sets of rules over three fluents and their
// complements at the step (time 0) and after it (time 1).
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>

#include "core/globals.h"
#include "core/option_cells.h"
#include "frontends/planning/mux_stratification.h"
#include "frontends/planning/plan_atoms.h"
#include "frontends/planning/planning_model.h"

namespace {

using Conflicts = std::vector<std::vector<unsigned>>;

bool isFluentAtStep(GATOM atom) { return fluentMask[atom.getIndex()] && timeOfAtom(atom.getAtom()) == 0; }

bool contradict(const TLITERAL<GATOM>& p, const TLITERAL<GATOM>& q) {
    if (p.negative != q.negative) return p.atom == q.atom;
    const ATOM& a = p.atom.getAtom();
    const ATOM& b = q.atom.getAtom();
    const std::string x = a.getName(), y = b.getName();
    return (x == "-" + y || y == "-" + x) && std::ranges::equal(a.getParams(), b.getParams());
}

// Rule n > o conflicts with rule o when a positive literal of o over a fluent of
// the step contradicts a literal of n, or a negative one contradicts a positive one.
Conflicts conflictsOf(const std::vector<const GroundRule*>& rules) {
    Conflicts conflicts(rules.size());
    for (unsigned o = 0; o < rules.size(); ++o)
        for (unsigned n = o + 1; n < rules.size(); ++n)
            for (const auto& p : *rules[o]->body) {
                if (!isFluentAtStep(p.atom)) continue;
                bool found = false;
                for (const auto& q : *rules[n]->body)
                    if (!(p.negative && q.negative) && contradict(p, q)) found = true;
                if (found) conflicts[o].push_back(n);
            }
    return conflicts;
}

// The walk over all rules: a rule without conflicts is taken; one with conflicts is
// tried left out, then taken, excluding the later rules it conflicts with.
bool walkAll(unsigned k, const std::vector<const GroundRule*>& rules, const Conflicts& conflicts,
             std::vector<GroundRule> selected, std::set<unsigned> excluded) {
    if (k == rules.size()) return isStratified(selected);
    if (excluded.count(k)) return walkAll(k + 1, rules, conflicts, selected, excluded);
    if (!conflicts[k].empty()) {
        if (!walkAll(k + 1, rules, conflicts, selected, excluded)) return false;
        excluded.insert(conflicts[k].begin(), conflicts[k].end());
    }
    selected.push_back(*rules[k]);
    return walkAll(k + 1, rules, conflicts, selected, excluded);
}

TEST(MuxStratification, AgreesWithTheWalkOverAllRules) {
    FluentNames.add("mux_f", 2, PREDICATE_NAMES::IDB_PREDICATE);
    std::vector<GATOM> atoms;  // mux_f(i,t) and -mux_f(i,t): time 0 first, then time 1
    for (int t = 0; t <= 1; ++t)
        for (int i = 0; i < 3; ++i) {
            const std::vector<TERM> arguments{TERM::integer(i), TERM::integer(t)};
            atoms.push_back(GATOM(ATOM("mux_f", arguments, PREDICATE_NAMES::IDB_PREDICATE)));
            atoms.push_back(GATOM(ATOM("-mux_f", arguments, PREDICATE_NAMES::IDB_PREDICATE)));
        }
    groundAtomCount = GroundAtoms.size();
    fluentMask.assign(groundAtomCount, 0);
    for (GATOM atom : atoms) fluentMask[atom.getIndex()] = 1;

    std::mt19937 random(1);
    int unstratified = 0;
    for (int trial = 0; trial < 3000; ++trial) {
        std::vector<GroundRule> rules;
        for (int r = 1 + int(random() % 8); r > 0; --r) {
            TDISJUNCTION<GATOM> head{atoms[6 + random() % 6]};
            if (random() % 6 == 0) head.push_back(atoms[6 + random() % 6]);
            auto body = std::make_unique<TCONJUNCTION<TLITERAL<GATOM>>>();
            for (int b = 1 + int(random() % 3); b > 0; --b)
                body->add(TLITERAL<GATOM>(random() % 2 != 0, atoms[random() % 12]));
            rules.emplace_back(std::move(head), std::move(body));
        }
        std::vector<const GroundRule*> step;
        for (const GroundRule& rule : rules) step.push_back(&rule);
        const bool expected = walkAll(0, step, conflictsOf(step), {}, {});
        if (!expected) ++unstratified;
        ASSERT_EQ(isMuxStratified(step, 0), expected) << "trial " << trial;
    }
    EXPECT_GT(unstratified, 300);  // both answers occur
}

}  // namespace
