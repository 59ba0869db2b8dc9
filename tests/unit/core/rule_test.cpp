/*
 * Tests the parts that rules are made of: conjunctions, which keep positive literals ahead of
 * negative ones in a single sequence, the filter that spots duplicates while a body grows, and the
 * rules and constraints that hold their own copies of heads and bodies. Literals enter through add
 * or addUnique and are read back through begin, firstNegative and end, so the boundary between the
 * halves is checked after insertion, erasure and copying. A DuplicateFilter carries state from one
 * addUnique call to the next and has to be reset before it serves another body.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "core/globals.h"
#include "core/text_forms.h"

namespace {

TLITERAL<ATOM> literal(bool negative, const char* name) {
    // Each name is registered with arity 0 and UNCLASSIFIED, so tests can reuse short names such
    // as "a" without a clash of arity or TYPE.
    return TLITERAL<ATOM>(negative, ATOM(name, {}, PREDICATE_NAMES::UNCLASSIFIED));
}

template <class L>
std::string text(const TCONJUNCTION<L>& body) {
    std::ostringstream out;
    print_list(out, body.begin(), body.end(), ", ");
    return out.str();
}

TEST(Conjunction, PositiveLiteralsComeFirstInInsertionOrder) {
    TCONJUNCTION<TLITERAL<ATOM>> body;
    // With no negative literal the mark equals end(), on an empty body too, so a loop from
    // firstNegative() to end() needs no special case.
    EXPECT_EQ(body.firstNegative(), body.end());
    body.add(literal(true, "a"));
    EXPECT_EQ(body.firstNegative(), body.begin());  // only negative literals
    // A positive literal that arrives after a negative one must be placed before it and push the
    // mark along. After all four additions the mark stands at offset 2.
    body.add(literal(false, "b"));
    body.add(literal(true, "c"));
    body.add(literal(false, "d"));
    EXPECT_EQ(text(body), "b, d, not a, not c");
    EXPECT_EQ(body.firstNegative() - body.begin(), 2);
    EXPECT_EQ(body.negativeCount(), 2u);
}

TEST(Conjunction, InvariantHoldsAcrossManyInsertions) {
    TCONJUNCTION<TLITERAL<GATOM>> body;
    // Of the numbers 0 to 199, 67 are multiples of 3 and become negative literals, which leaves
    // 133 positive ones.
    for (unsigned i = 0; i < 200; ++i) body.add(TLITERAL<GATOM>(i % 3 == 0, GATOM(i)));
    ASSERT_EQ(body.positiveCount(), 133u);
    // Atom indices rise with each insertion, so within a half they must rise too. Each half needs
    // its own previous value, because the indices start low again at the mark.
    unsigned previousPositive = 0, previousNegative = 0;
    for (auto i = body.begin(); i != body.end(); ++i) {
        const bool inNegativePart = i >= body.firstNegative();
        EXPECT_EQ(i->negative, inNegativePart);
        unsigned& previous = inNegativePart ? previousNegative : previousPositive;
        // The first literal of each half has no predecessor to compare with. Without this test the
        // negative half would fail at once, since its first index is 0 and so is the initial
        // previous value.
        if (i != body.begin() && i != body.firstNegative()) {
            EXPECT_GT(i->atom.getIndex(), previous);
        }
        previous = i->atom.getIndex();
    }
}

using GroundLiteral = TLITERAL<GATOM>;
using GroundLiteralHasher = TLITERAL_hasher<GATOM_hasher>;

// Every literal hashes alike: each duplicate test falls back to comparing.
struct CollidingHasher {
    uint64_t operator()(const GroundLiteral&) const { return 42; }
};

TEST(Conjunction, AddUniqueLooksOnlyInTheLiteralsHalf) {
    TCONJUNCTION<GroundLiteral> body;
    DuplicateFilter<GroundLiteral, GroundLiteralHasher> duplicates;
    body.addUnique(GroundLiteral(false, GATOM(3u)), duplicates);
    body.addUnique(GroundLiteral(false, GATOM(3u)), duplicates);
    EXPECT_EQ(body.size(), 1u);
    // The same atom with the other sign is a different literal, so it is added and not taken for a
    // duplicate.
    body.addUnique(GroundLiteral(true, GATOM(3u)), duplicates);
    EXPECT_EQ(body.size(), 2u);
    EXPECT_EQ(body.positiveCount(), 1u);
}

// A body past the scanned length: the first occurrence of each literal stays, in
// the order of the halves, whatever the hash says.
template <class HASH>
std::vector<GroundLiteral> uniqueBody(unsigned length) {
    TCONJUNCTION<GroundLiteral> body;
    DuplicateFilter<GroundLiteral, HASH> duplicates;
    // With length 120 each atom comes up three times, at i, i + 40 and i + 80. These leave
    // different remainders modulo 3, so it is negative once and positive twice. That makes 80
    // distinct literals, and 40 additions are dropped.
    for (unsigned i = 0; i < length; ++i) {
        // Atoms repeat every 40 additions, signs every 3: each literal comes again later.
        body.addUnique(GroundLiteral(i % 3 == 0, GATOM(i % 40)), duplicates);
    }
    return std::vector<GroundLiteral>(body.begin(), body.end());
}

TEST(Conjunction, AddUniqueOnALongBodyKeepsTheFirstOccurrences) {
    std::vector<GroundLiteral> expected;
    // The expected body is built without a filter, by linear search: one pass collects the
    // positive literals, the next the negative ones, which gives the order of the halves.
    for (bool negative : {false, true}) {
        for (unsigned i = 0; i < 120; ++i) {
            const GroundLiteral literal(i % 3 == 0, GATOM(i % 40));
            if (literal.negative == negative &&
                std::find(expected.begin(), expected.end(), literal) == expected.end())
                expected.push_back(literal);
        }
    }
    EXPECT_EQ(uniqueBody<GroundLiteralHasher>(120), expected);
    EXPECT_EQ(uniqueBody<CollidingHasher>(120), expected);

    // The filter starts afresh for each body.
    TCONJUNCTION<GroundLiteral> first, second;
    DuplicateFilter<GroundLiteral, GroundLiteralHasher> duplicates;
    for (unsigned i = 0; i < 30; ++i) first.addUnique(GroundLiteral(false, GATOM(i)), duplicates);
    // Without the reset the filter could still know the 30 literals of the first body and keep
    // equal ones out of the second.
    duplicates.reset();
    for (unsigned i = 0; i < 30; ++i) second.addUnique(GroundLiteral(false, GATOM(i)), duplicates);
    EXPECT_EQ(second.size(), 30u);
}

TEST(Conjunction, EraseIfKeepsTheHalvesInOrder) {
    TCONJUNCTION<GroundLiteral> body;
    for (unsigned i = 0; i < 10; ++i) body.add(GroundLiteral(i % 2 == 1, GATOM(i)));
    std::vector<unsigned> visited;
    // The predicate has a side effect, so the test fixes how it is called: once per literal, first
    // through the positive half and then through the negative one.
    body.eraseIf([&](const GroundLiteral& l) {
        visited.push_back(l.atom.getIndex());
        return l.atom.getIndex() % 3 == 0;
    });
    EXPECT_EQ(visited, (std::vector<unsigned>{0, 2, 4, 6, 8, 1, 3, 5, 7, 9}));
    std::vector<unsigned> left;
    for (const GroundLiteral& l : body) left.push_back(l.atom.getIndex());
    // Atoms 0 and 6 leave the positive half, 3 and 9 the negative one. The mark therefore moves
    // from offset 5 to offset 3.
    EXPECT_EQ(left, (std::vector<unsigned>{2, 4, 8, 1, 5, 7}));
    EXPECT_EQ(body.positiveCount(), 3u);
    EXPECT_TRUE(body.firstNegative()->negative);
}

TEST(Conjunction, CopyPointsIntoItself) {
    TCONJUNCTION<TLITERAL<ATOM>> body;
    body.add(literal(false, "b"));
    body.add(literal(true, "a"));
    TCONJUNCTION<TLITERAL<ATOM>> copy(body);
    // The source changes after the copy was taken. A mark still pointing into the source would
    // make the distance computed from the copy meaningless.
    body.add(literal(false, "c"));
    EXPECT_EQ(text(copy), "b, not a");
    EXPECT_EQ(copy.firstNegative() - copy.begin(), 1);
    EXPECT_EQ(copy.firstNegative()->atom.getName(), std::string("a"));
}

TEST(Conjunction, EraseKeepsTheNegativeMark) {
    TCONJUNCTION<TLITERAL<ATOM>> body;
    body.add(literal(false, "b"));
    body.add(literal(false, "c"));
    body.add(literal(true, "a"));
    // Erasing in the positive half must move the mark from 2 to 1, or "not a" would be counted as
    // positive.
    body.erase(body.begin());
    EXPECT_EQ(text(body), "c, not a");
    EXPECT_EQ(body.firstNegative() - body.begin(), 1);
    body.erase(body.firstNegative());
    EXPECT_EQ(body.firstNegative(), body.end());
}

TEST(Rule, InitMakesDeepCopies) {
    TDISJUNCTION<ATOM> head{ATOM("h", {}, PREDICATE_NAMES::IDB_PREDICATE)};
    TCONJUNCTION<TLITERAL<ATOM>> body;
    body.add(literal(true, "b"));
    TRULE<ATOM, TLITERAL<ATOM>> rule;
    rule.init(&head, &body);
    // The sources are emptied after init, so a rule that merely pointed at them would now show
    // size 0.
    head.clear();
    body.clear();
    ASSERT_EQ(rule.head->size(), 1u);
    EXPECT_EQ(rule.body->size(), 1u);
    TRULE<ATOM, TLITERAL<ATOM>> fact(&head, nullptr);
    EXPECT_FALSE(fact.hasBody());
}

TEST(Rule, GroundRuleCopyEntersANewProgram) {
    TDISJUNCTION<GATOM> head{GATOM(1u)};
    TRULE<GATOM, TLITERAL<GATOM>> rule(&head, nullptr);
    EXPECT_EQ(rule.hcf, 1u);
    EXPECT_EQ(rule.satisfied, 0u);
    // The fields get values unlike their starting ones, so that a reset can be told from a copy.
    // In the copy gusSupporting returns to 0 and hcf to 1, while the other three carry over.
    rule.gusSupporting = 1;
    rule.hcf = 0;
    rule.gusBodyCount = 4;
    rule.undefinedHead = 7;
    rule.singleTrueHead = 2;
    TRULE<GATOM, TLITERAL<GATOM>> copy(rule);
    EXPECT_EQ(copy.gusSupporting, 0);
    EXPECT_EQ(copy.hcf, 1u);
    EXPECT_EQ(copy.gusBodyCount, 4u);
    EXPECT_EQ(copy.undefinedHead, 7u);
    EXPECT_EQ(copy.singleTrueHead, 2u);
    EXPECT_NE(copy.head.get(), rule.head.get());
    // A ground rule always has a head, possibly empty.
    TRULE<GATOM, TLITERAL<GATOM>> headless(nullptr, nullptr);
    ASSERT_NE(headless.head, nullptr);
    EXPECT_TRUE(headless.head->empty());
}

TEST(Constraint, CarriesItsWordsThroughCopies) {
    TCONSTRAINT<TLITERAL<ATOM>> query;
    query.add(literal(false, "q"));
    query.fromQuery = 1;
    TCONSTRAINT<TLITERAL<ATOM>> copy(query);
    EXPECT_EQ(copy.fromQuery, 1);
    TWEAKCONSTRAINT<TLITERAL<GATOM>> weak;
    EXPECT_EQ(weak.satisfied, 0u);
    EXPECT_EQ(weak.undefinedPositive, 0u);
}

}  // namespace
