#include <gtest/gtest.h>

#include <random>
#include <set>

#include "core/globals.h"

namespace {

ATOM atomOf(const char* name, int value) {
    std::vector<TERM> args{TERM::integer(value)};
    return ATOM(name, args, PREDICATE_NAMES::UNCLASSIFIED);
}

TEST(AtomSet, AddingExtendsToTheNumberOfPredicates) {
    ATOM atom = atomOf("as_extend", 1);
    VATOMSET sets;
    sets.add(atom);
    sets.add(atom);
    EXPECT_EQ(sets.size(), PredicateNames.size());
    unsigned nonEmpty = 0;
    for (const ATOMSET& set : sets) nonEmpty += !set.empty();
    EXPECT_EQ(nonEmpty, 1u);
    EXPECT_TRUE(sets.contains(atom));
}

std::vector<int> valuesOf(const ATOMSET& set) {
    std::vector<int> values;
    for (const ATOM& atom : set) values.push_back(atom.getParam(0).getInt());
    return values;
}

// Atoms come in any order and repeatedly; reads in between (which sort the waiting
// atoms in) must not change what the set holds. Checked against an ordered reference.
TEST(AtomSet, KeepsAtomOrderWithoutDuplicatesWhateverTheOrderOfAdding) {
    std::mt19937 random(7);
    const struct {
        const char* name;
        unsigned count;      // atoms added
        int range;           // values drawn from [-range, range)
        unsigned readEvery;  // a read after so many adds (0: none until the end)
    } cases[] = {
        {"few, many duplicates", 50, 5, 0},
        {"more than the waiting slack", 20000, 100000, 0},
        {"mostly duplicates, past the slack", 30000, 300, 0},
        {"reads in between", 5000, 2000, 97},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ATOMSET set;
        std::set<int> reference;
        for (unsigned i = 1; i <= c.count; ++i) {
            const int value = int(random() % unsigned(2 * c.range)) - c.range;
            set.add(atomOf("as_order", value));
            reference.insert(value);
            if (c.readEvery && i % c.readEvery == 0) {
                ASSERT_EQ(set.size(), reference.size());
                EXPECT_TRUE(set.contains(atomOf("as_order", value)));
            }
        }
        EXPECT_EQ(valuesOf(set), std::vector<int>(reference.begin(), reference.end()));
        EXPECT_FALSE(set.contains(atomOf("as_order", c.range)));
    }
}

TEST(AtomSet, AscendingAndDescendingAddsAndClear) {
    ATOMSET set;
    for (int v : {3, 5, 5, 8, 1, 8, 2}) set.add(atomOf("as_runs", v));
    EXPECT_EQ(valuesOf(set), (std::vector<int>{1, 2, 3, 5, 8}));
    set.add(atomOf("as_runs", 9));
    set.add(atomOf("as_runs", 0));
    EXPECT_EQ(valuesOf(set), (std::vector<int>{0, 1, 2, 3, 5, 8, 9}));
    set.clear();
    EXPECT_TRUE(set.empty());
    EXPECT_EQ(set.size(), 0u);
    set.add(atomOf("as_runs", 4));
    EXPECT_EQ(valuesOf(set), (std::vector<int>{4}));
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
