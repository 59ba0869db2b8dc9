#include <gtest/gtest.h>

#include <sstream>

#include "core/globals.h"
#include "core/text_forms.h"

namespace {

TLITERAL<ATOM> literal(bool negative, const char* name) {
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
    EXPECT_EQ(body.firstNegative(), body.end());
    body.add(literal(true, "a"));
    EXPECT_EQ(body.firstNegative(), body.begin());  // only negative literals
    body.add(literal(false, "b"));
    body.add(literal(true, "c"));
    body.add(literal(false, "d"));
    EXPECT_EQ(text(body), "b, d, not a, not c");
    EXPECT_EQ(body.firstNegative() - body.begin(), 2);
    EXPECT_EQ(body.negativeCount(), 2u);
}

TEST(Conjunction, InvariantHoldsAcrossManyInsertions) {
    TCONJUNCTION<TLITERAL<GATOM>> body;
    for (unsigned i = 0; i < 200; ++i) body.add(TLITERAL<GATOM>(i % 3 == 0, GATOM(i)));
    ASSERT_EQ(body.positiveCount(), 133u);
    unsigned previousPositive = 0, previousNegative = 0;
    for (auto i = body.begin(); i != body.end(); ++i) {
        const bool inNegativePart = i >= body.firstNegative();
        EXPECT_EQ(i->negative, inNegativePart);
        unsigned& previous = inNegativePart ? previousNegative : previousPositive;
        if (i != body.begin() && i != body.firstNegative()) {
            EXPECT_GT(i->atom.getIndex(), previous);
        }
        previous = i->atom.getIndex();
    }
}

TEST(Conjunction, AddUniqueLooksOnlyInTheLiteralsHalf) {
    TCONJUNCTION<TLITERAL<GATOM>> body;
    body.addUnique(TLITERAL<GATOM>(false, GATOM(3u)));
    body.addUnique(TLITERAL<GATOM>(false, GATOM(3u)));
    EXPECT_EQ(body.size(), 1u);
    body.addUnique(TLITERAL<GATOM>(true, GATOM(3u)));
    EXPECT_EQ(body.size(), 2u);
    EXPECT_EQ(body.positiveCount(), 1u);
}

TEST(Conjunction, CopyPointsIntoItself) {
    TCONJUNCTION<TLITERAL<ATOM>> body;
    body.add(literal(false, "b"));
    body.add(literal(true, "a"));
    TCONJUNCTION<TLITERAL<ATOM>> copy(body);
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
