#include <gtest/gtest.h>

#include <compare>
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

ATOMSET setOf(const char* name, std::initializer_list<int> values) {
    ATOMSET set;
    for (int v : values) set.add(atomOf(name, v));
    return set;
}

// Comparisons must sort the waiting atoms in first: both sides are compared right
// after out-of-order adds and duplicates, with no read in between.
TEST(AtomSet, ComparesSetsWithWaitingAtomsByTheirSortedContent) {
    const struct {
        const char* name;
        std::initializer_list<int> left, right;
        std::strong_ordering expected;
    } cases[] = {
        {"same atoms, other order", {3, 1, 2}, {1, 2, 3}, std::strong_ordering::equal},
        {"duplicates waiting", {2, 1, 2, 1}, {1, 2}, std::strong_ordering::equal},
        {"prefix is less", {2, 1}, {3, 1, 2}, std::strong_ordering::less},
        {"first difference decides", {4, 1}, {1, 3, 9}, std::strong_ordering::greater},
        {"empty is least", {}, {0}, std::strong_ordering::less},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ATOMSET left = setOf("as_compare", c.left), right = setOf("as_compare", c.right);
        EXPECT_EQ(left <=> right, c.expected);
        EXPECT_EQ(left == right, c.expected == std::strong_ordering::equal);
        EXPECT_EQ(right < left, c.expected == std::strong_ordering::greater);
    }
}

// Reads never move atoms under another reader: the range found after out-of-order
// adds is sorted and stays valid through further reads of the same set, and through
// adds to another predicate that make the vector of sets grow.
TEST(AtomSet, FoundRangeIsSortedAndSurvivesReadsAndOtherPredicates) {
    VATOMSET sets;
    for (int v : {5, 1, 3, 1, 4}) sets.add(atomOf("as_found", v));
    ATOMSET::FIND_RESULT found;
    sets.find(atomOf("as_found", 0), found);
    const ATOMSET& set = sets[found.begin->getPredicate()];
    EXPECT_TRUE(sets.contains(atomOf("as_found", 3)));
    EXPECT_EQ(set.size(), 4u);
    EXPECT_EQ(valuesOf(set), (std::vector<int>{1, 3, 4, 5}));
    const ATOM other = atomOf("as_found_other", 1);  // registered now: adding it extends the vector
    ASSERT_LE(sets.size(), other.getPredicate());
    sets.add(other);
    std::vector<int> values;
    for (auto it = found.begin; it != found.end; ++it) values.push_back(it->getParam(0).getInt());
    EXPECT_EQ(values, (std::vector<int>{1, 3, 4, 5}));
}

// Adding while iterating is not allowed (the atoms move); checking builds must say
// so at the next use of the iterator instead of reading moved or freed atoms.
TEST(AtomSetDeathTest, IteratorUsedAfterTheSetChangedIsReported) {
#ifndef QUOLM_CHECK_ITERATORS
    GTEST_SKIP() << "iterators are checked in the sanitizer build only";
#endif
    const struct {
        const char* name;
        void (*change)(ATOMSET&);
    } cases[] = {
        {"add after the last atom", [](ATOMSET& s) { s.add(atomOf("as_stale", 9)); }},
        {"add out of order", [](ATOMSET& s) { s.add(atomOf("as_stale", 0)); }},
        {"add a duplicate", [](ATOMSET& s) { s.add(atomOf("as_stale", 2)); }},
        {"reserve", [](ATOMSET& s) { s.reserve(100); }},
        {"clear", [](ATOMSET& s) { s.clear(); }},
        {"assign", [](ATOMSET& s) { s = setOf("as_stale", {1, 2, 3}); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EXIT(
            {
                ATOMSET set = setOf("as_stale", {1, 2, 3});
                ATOMSET::const_iterator it = set.begin();
                c.change(set);
                ++it;
            },
            testing::ExitedWithCode(99), "iterator used after its container changed");
    }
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
