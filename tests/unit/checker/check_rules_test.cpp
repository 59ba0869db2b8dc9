// The checker's passes read only the rules whose head meets the set at hand, and
// a reduction starts from the supports of the one before. Random ground programs
// and interpretations hold them against the plain definitions: the reduction as
// repeated passes over all rules, check programs and quick checks over every rule
// in order.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

#include "checker/check_program.h"
#include "checker/model_check.h"
#include "checker/quick_check.h"
#include "checker/unfounded_set_reduction.h"
#include "core/ground_atom.h"

namespace {

constexpr unsigned ATOMS = 24;

// The atoms sit beyond every atom the other tests put in the global ground-atom
// table, so that none of them counts as an aggregate atom.
unsigned atomOffset() {
    static const unsigned offset = unsigned(GroundAtoms.size()) + 64;
    return offset;
}

struct RandomProgram {
    std::vector<GroundRule> rules;
    unsigned atomCount() const { return atomOffset() + ATOMS; }
};

// Rules with one to three head atoms and up to three body literals, a head atom
// now and then repeated in the positive body.
RandomProgram randomProgram(std::mt19937& rng, unsigned ruleCount) {
    RandomProgram p;
    auto anyAtom = [&] { return GATOM(atomOffset() + unsigned(rng() % ATOMS)); };
    for (unsigned r = 0; r < ruleCount; ++r) {
        TDISJUNCTION<GATOM> head;
        const unsigned heads = 1 + unsigned(rng() % 3 == 0) + unsigned(rng() % 6 == 0);
        for (unsigned k = 0; k < heads; ++k) head.push_back(anyAtom());
        auto body = std::make_unique<TCONJUNCTION<TLITERAL<GATOM>>>();
        const unsigned literals = unsigned(rng() % 4);
        for (unsigned k = 0; k < literals; ++k) body->add(TLITERAL<GATOM>(rng() % 3 == 0, anyAtom()));
        if (rng() % 10 == 0) body->add(TLITERAL<GATOM>(false, head.front()));
        p.rules.emplace_back(std::move(head), rng() % 5 == 0 ? nullptr : std::move(body));
    }
    return p;
}

TruthValue randomValue(std::mt19937& rng) {
    static const TruthValue values[] = {TRUE_FROM_UNDEFINED, TRUE_FROM_MUST_BE_TRUE, MUST_BE_TRUE, FALSE,
                                        UNDEFINED};
    return values[rng() % 5];
}

// Mostly true atoms, so that sets are large, or mostly undefined ones, so that
// they are small.
GINTERPRET randomInterpretation(std::mt19937& rng, const RandomProgram& p) {
    GINTERPRET I(p.atomCount(), 0);
    const bool sparse = rng() % 2 == 0;
    for (unsigned a = atomOffset(); a < p.atomCount(); ++a)
        I.values[a] = sparse && rng() % 4 != 0 ? UNDEFINED : randomValue(rng);
    return I;
}

// The reduction as its definition states it: passes over all rules in order until
// a pass removes nothing.
std::vector<char> reducedByPasses(const RandomProgram& p, const GINTERPRET& I) {
    std::vector<char> set(p.atomCount(), 0);
    for (unsigned a = atomOffset(); a < p.atomCount(); ++a) set[a] = trueOrMustBeTrue(I.values[a]);
    for (bool removed = true; removed;) {
        removed = false;
        for (const GroundRule& rule : p.rules) {
            bool bodyTested = false;
            for (size_t i = 0; i < rule.head->size(); ++i) {
                const unsigned h = (*rule.head)[i].getIndex();
                if (!set[h]) continue;
                if (!bodyTested) {
                    bodyTested = true;
                    bool acceptable = true;
                    if (rule.body) {
                        for (const TLITERAL<GATOM>& l : *rule.body) {
                            const unsigned a = l.atom.getIndex();
                            acceptable = acceptable && (l.negative ? !trueOrMustBeTrue(I.values[a])
                                                                   : I.values[a] != FALSE && !set[a]);
                        }
                    }
                    if (!acceptable) break;
                }
                bool otherTrue = false;
                for (size_t j = 0; j < rule.head->size(); ++j)
                    otherTrue =
                        otherTrue || (j != i && trueOrMustBeTrue(I.values[(*rule.head)[j].getIndex()]));
                if (!otherTrue) {
                    set[h] = 0;
                    removed = true;
                }
            }
        }
    }
    return set;
}

std::vector<char> members(const CandidateSet& set, unsigned atomCount) {
    std::vector<char> result(atomCount, 0);
    for (unsigned a : set.initialMembers()) result[a] = set.contains(a);
    return result;
}

// The check program as its definition states it, over every rule in order: the
// head-only clause, then per contributing rule its positive body atoms in the set
// (as positive literals) and its true head atoms (as negative literals), each
// atom once; rules without a positive body atom in the set give constraints,
// which follow the check rules.
CheckProgram checkProgramByDefinition(const RandomProgram& p, const GINTERPRET& I, const std::vector<char>& chosen,
                                      const CandidateSet& set) {
    CheckProgram program;
    std::vector<int> variable(p.atomCount(), -1);
    for (unsigned a = 0; a < p.atomCount(); ++a) {
        if (!set.contains(a)) continue;
        variable[a] = int(program.atomOfVariable.size());
        program.atomOfVariable.push_back(a);
    }
    program.clauseStart.push_back(0);
    for (unsigned a : program.atomOfVariable) {
        if (chosen[a] || I.values[a] == MUST_BE_TRUE) program.literals.push_back(CheckProgram::positiveLiteral(variable[a]));
    }
    program.clauseStart.push_back(uint32_t(program.literals.size()));
    std::vector<std::vector<int>> constraints;
    auto addOnce = [](std::vector<int>& clause, int literal) {
        if (std::find(clause.begin(), clause.end(), literal) == clause.end()) clause.push_back(literal);
    };
    for (const GroundRule& rule : p.rules) {
        std::vector<unsigned> head;
        for (GATOM h : *rule.head) head.push_back(h.getIndex());
        bool contributes = true, anyTrueHead = false;
        std::vector<int> clause;
        if (rule.body) {
            for (const TLITERAL<GATOM>& l : *rule.body) {
                const unsigned a = l.atom.getIndex();
                if (l.negative ? trueOrMustBeTrue(I.values[a])
                               : I.values[a] == FALSE || std::find(head.begin(), head.end(), a) != head.end())
                    contributes = false;
                if (!l.negative && set.contains(a)) addOnce(clause, CheckProgram::positiveLiteral(variable[a]));
            }
        }
        for (unsigned h : head) {
            if (!trueOrMustBeTrue(I.values[h])) continue;
            anyTrueHead = true;
            if (!set.contains(h)) contributes = false;
        }
        if (!contributes || !anyTrueHead) continue;
        ++program.contributingRules;
        const bool isConstraint = clause.empty();
        for (unsigned h : head) {
            if (trueOrMustBeTrue(I.values[h])) addOnce(clause, CheckProgram::negativeLiteral(variable[h]));
        }
        if (isConstraint) {
            constraints.push_back(clause);
            continue;
        }
        program.literals.insert(program.literals.end(), clause.begin(), clause.end());
        program.clauseStart.push_back(uint32_t(program.literals.size()));
    }
    for (const std::vector<int>& clause : constraints) {
        program.literals.insert(program.literals.end(), clause.begin(), clause.end());
        program.clauseStart.push_back(uint32_t(program.literals.size()));
    }
    return program;
}

// A random program of 10 to 9 + `spread` rules, copied as the ground program
// (indexed) and as a component's program (every rule read).
struct BothCopies {
    RandomProgram p;
    std::vector<const GroundRule*> pointers;
    CheckRules indexed, whole;

    BothCopies(std::mt19937& rng, unsigned spread) : p(randomProgram(rng, 10 + unsigned(rng() % spread))) {
        for (const GroundRule& rule : p.rules) pointers.push_back(&rule);
        indexed = CheckRules(p.rules, p.atomCount());
        whole = CheckRules(TPROGRAM<GATOM>(pointers, pointers.size()));
    }
};

// One support trace is carried through a sequence of interpretations, as through
// the checks of one search.
TEST(UnfoundedSetReduction, StartingFromEarlierSupportsGivesTheReductionOfRepeatedPasses) {
    for (unsigned seed = 1; seed <= 200; ++seed) {
        std::mt19937 rng(seed);
        const BothCopies copies(rng, 50);
        const RandomProgram& p = copies.p;
        UnfoundedSetReduction reduction;
        SupportTrace indexedTrace, wholeTrace;
        GINTERPRET I = randomInterpretation(rng, p);
        for (unsigned check = 0; check < 8; ++check) {
            // The next check sees a few atoms changed.
            for (unsigned k = unsigned(rng() % 4); k > 0; --k)
                I.values[atomOffset() + rng() % ATOMS] = randomValue(rng);
            const std::vector<char> expected = reducedByPasses(p, I);
            for (auto [rules, trace] :
                 {std::pair{&copies.indexed, &indexedTrace}, std::pair{&copies.whole, &wholeTrace}}) {
                CandidateSet set;
                CandidateSetScope scope(set);
                set.build(I);
                const unsigned before = set.count();
                const bool removed = reduction.ReduceUnfoundedSet(*rules, I, set, *trace);
                ASSERT_EQ(members(set, p.atomCount()), expected) << "seed " << seed << ", check " << check;
                EXPECT_EQ(removed, set.count() < before);
            }
        }
    }
}

// Check programs from the indexed rules (only those with a head atom in the set)
// equal those from every rule; quick checks collect the rules that every rule's
// verdict in order collects.
TEST(CheckRules, RulesWithoutAHeadAtomInTheSetChangeNothing) {
    for (unsigned seed = 1; seed <= 300; ++seed) {
        std::mt19937 rng(seed);
        const BothCopies copies(rng, 80);
        const RandomProgram& p = copies.p;
        const GINTERPRET I = randomInterpretation(rng, p);
        std::vector<char> chosen(p.atomCount(), 0);
        for (char& c : chosen) c = rng() % 3 == 0;

        CandidateSet set;
        CandidateSetScope scope(set);
        set.build(I);
        CheckProgramBuilder builder;
        CheckProgram fromIndexed, fromWhole;
        builder.BuildCheckProgram(copies.indexed, I, chosen.data(), set, fromIndexed);
        builder.BuildCheckProgram(copies.whole, I, chosen.data(), set, fromWhole);
        const CheckProgram byDefinition = checkProgramByDefinition(p, I, chosen, set);
        EXPECT_EQ(fromIndexed.atomOfVariable, byDefinition.atomOfVariable) << "seed " << seed;
        EXPECT_EQ(fromIndexed.literals, byDefinition.literals) << "seed " << seed;
        EXPECT_EQ(fromIndexed.clauseStart, byDefinition.clauseStart) << "seed " << seed;
        EXPECT_EQ(fromIndexed.contributingRules, byDefinition.contributingRules) << "seed " << seed;
        EXPECT_EQ(fromIndexed.literals, fromWhole.literals) << "seed " << seed;
        EXPECT_EQ(fromIndexed.clauseStart, fromWhole.clauseStart) << "seed " << seed;
        EXPECT_EQ(fromIndexed.contributingRules, fromWhole.contributingRules) << "seed " << seed;

        std::vector<char> mask(p.atomCount(), 0);
        for (unsigned a = atomOffset(); a < p.atomCount(); ++a) mask[a] = rng() % 8 == 0;
        std::vector<const GroundRule*> expected;
        int expectedVerdict = 1;
        for (uint32_t r = 0; r < copies.whole.size() && expectedVerdict; ++r) {
            const RuleSupport verdict = RuleSupportsUnfoundedSet(mask.data(), I, copies.whole, r);
            if (verdict == RULE_BLOCKED) expected.push_back(&p.rules[r]);
            if (verdict == RULE_SUPPORTS) expectedVerdict = 0;
        }
        ModelChecker checker(p.rules, p.atomCount());
        std::vector<const GroundRule*> collected;
        EXPECT_EQ(checker.QuickCheckCollect(mask.data(), I, collected), expectedVerdict) << "seed " << seed;
        EXPECT_EQ(collected, expected) << "seed " << seed;
        EXPECT_EQ(checker.QuickRecheck(mask.data(), I, collected), 1) << "seed " << seed;
    }
}

}  // namespace
