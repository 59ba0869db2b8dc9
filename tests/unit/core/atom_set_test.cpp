#include <gtest/gtest.h>

#include "core/globals.h"

namespace {

ATOM atomOf(const char* name, int value) {
    std::vector<TERM> args{TERM::integer(value)};
    return ATOM(name, args, PREDICATE_NAMES::UNCLASSIFIED);
}

TEST(AtomSet, AddingExtendsToTheNumberOfPredicates) {
    ATOM atom = atomOf("as_extend", 1);
    VATOMSET sets;
    EXPECT_TRUE(sets.add(atom));
    EXPECT_FALSE(sets.add(atom));
    EXPECT_EQ(sets.size(), PredicateNames.size());
    unsigned nonEmpty = 0;
    for (const ATOMSET& set : sets) nonEmpty += !set.empty();
    EXPECT_EQ(nonEmpty, 1u);
    EXPECT_TRUE(sets.contains(atom));
}

TEST(AtomSet, FindBeyondTheVectorIsEmptyWithTheName) {
    VATOMSET sets;
    sets.add(atomOf("as_find_a", 2));
    sets.add(atomOf("as_find_a", 1));
    ATOM later = atomOf("as_find_later", 1);  // registered after the last add
    ATOMSET::FIND_RESULT result;
    sets.find(later, result);
    EXPECT_STREQ(result.name->c_str(), "as_find_later");
    EXPECT_EQ(result.begin, result.end);
    EXPECT_FALSE(sets.contains(later));
    EXPECT_LT(later.getPredicate(), PredicateNames.size());
    EXPECT_LE(sets.size(), later.getPredicate());  // contains did not extend the vector

    sets.find(atomOf("as_find_a", 99), result);
    ASSERT_EQ(std::distance(result.begin, result.end), 2);
    EXPECT_EQ(result.begin->getParam(0).getInt(), 1);
}

TEST(Interpret, NegativeLiteralOverUndefinedAtomIsNotTrue) {
    INTERPRET interpretation;
    ATOM p = atomOf("as_interp", 1), q = atomOf("as_interp", 2), r = atomOf("as_interp", 3);
    interpretation.trueAtoms.add(p);
    interpretation.undefinedAtoms.add(q);
    const struct {
        TLITERAL<ATOM> literal;
        bool expected;
    } cases[] = {
        {TLITERAL<ATOM>(false, p), true},  {TLITERAL<ATOM>(true, p), false},
        {TLITERAL<ATOM>(false, q), false}, {TLITERAL<ATOM>(true, q), false},
        {TLITERAL<ATOM>(false, r), false}, {TLITERAL<ATOM>(true, r), true},
    };
    for (const auto& c : cases) EXPECT_EQ(interpretation.isTrue(c.literal), c.expected);
}

}  // namespace
