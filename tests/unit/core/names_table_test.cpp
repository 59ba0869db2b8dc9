/*
 * Checks the interning tables, which hand out consecutive unsigned indices for names and integers,
 * and the predicate table that adds an arity, a TYPE and an internal flag to each name. The table
 * tests intern values, then check that later intern and find calls return the same index and that
 * the index reads back the same value. A failed find returns index 0 with a false flag, so the
 * flag and not the index marks the miss. The named-constant test is the exception to the local
 * tables used elsewhere: it writes to the global NamedConstants, and its entry outlives the test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <vector>

#include "core/globals.h"

namespace {

TEST(NamesTable, IndicesFollowFirstAppearanceAndStayPut) {
    // The constructor argument is the index of the first entry, so the two names get 5 and 6, and
    // operator[] takes these shifted indices rather than positions counted from 0.
    NAMESTABLE<NAMES_ITEM> table(5);
    EXPECT_EQ(table.intern("zeta"), 5u);
    EXPECT_EQ(table.intern("alpha"), 6u);
    EXPECT_EQ(table.intern("zeta"), 5u);
    EXPECT_EQ(table.size(), 2u);
    EXPECT_STREQ(table[6].c_str(), "alpha");
    EXPECT_EQ(table.find("alpha"), std::make_pair(6u, true));
    // A miss must not intern the name, which is why the size is checked again afterwards.
    EXPECT_EQ(table.find("beta"), std::make_pair(0u, false));
    EXPECT_EQ(table.size(), 2u);
}

TEST(NamesTable, ManyNamesKeepTheirIndicesAcrossGrowth) {
    NAMESTABLE<NAMES_ITEM> table;
    for (unsigned i = 0; i < 5000; ++i) ASSERT_EQ(table.intern("n" + std::to_string(i)), i);
    // This second pass starts only after the last insertion, so an index or a stored name that
    // growth had disturbed would show here although the first pass succeeded.
    for (unsigned i = 0; i < 5000; ++i) {
        ASSERT_EQ(table.find("n" + std::to_string(i)), std::make_pair(i, true));
        ASSERT_EQ(table[i].view(), "n" + std::to_string(i));
    }
}

TEST(IntegerTable, IndicesFollowFirstAppearanceNotValue) {
    INTEGER_TABLE table;
    EXPECT_EQ(table.intern(7), 0u);
    EXPECT_EQ(table.intern(-5), 1u);
    EXPECT_EQ(table.intern(7), 0u);
    EXPECT_EQ(table.intern(INT_MIN), 2u);
    EXPECT_EQ(table[1], -5);
    EXPECT_EQ(table[2], INT_MIN);
}

// Look-ups trust the hash alone, so integers that agree in many bits, the extremes
// and values near zero must all stay apart.
TEST(IntegerTable, ValuesNeverShareAnIndex) {
    INTEGER_TABLE table;
    std::vector<int> values{INT_MIN, INT_MAX, -1, 0, 1};
    // Shifting by 12 leaves the low 12 bits zero. The largest value here is 19999 * 4096 =
    // 81915904 and the smallest in the next loop is -158372081, so neither loop overflows int.
    for (int i = 0; i < 20000; ++i) values.push_back(i << 12);
    for (int i = 0; i < 20000; ++i) values.push_back(-i * 7919);
    // Zero comes up three times, once in the list and once from each loop. Without removing
    // duplicates the table size could not equal the number of values.
    std::sort(values.begin(), values.end());
    values.erase(std::unique(values.begin(), values.end()), values.end());
    for (int value : values) table.intern(value);
    ASSERT_EQ(table.size(), values.size());
    for (int value : values) {
        const auto [index, found] = table.find(value);
        ASSERT_TRUE(found);
        // If two values shared an index, find would still succeed for both; only reading the value
        // back exposes the mix-up.
        ASSERT_EQ(table[index], value);
    }
}

TEST(NamesItem, NegativeNameNeverStripsTheSign) {
    // The sign is added only when it is missing: "-p" comes back as it is, neither as "p" nor as
    // "--p".
    EXPECT_EQ(NAMES_ITEM("p").getNegativeName(), "-p");
    EXPECT_EQ(NAMES_ITEM("-p").getNegativeName(), "-p");
}

TEST(NamesItem, CopiesAreDeepAndOrderIsBytewise) {
    NAMES_ITEM a("abc");
    NAMES_ITEM b(a);
    EXPECT_NE(a.c_str(), b.c_str());
    EXPECT_EQ(a, b);
    // 'B' is 0x42 and 'a' is 0x61, so capitals sort first. The byte 0xC3 is 195 unsigned but would
    // be -61 as a signed char and then sort before 'a'.
    EXPECT_TRUE(NAMES_ITEM("B") < NAMES_ITEM("a"));
    EXPECT_TRUE(NAMES_ITEM("a") < NAMES_ITEM("\xC3\xA9"));  // bytes compare unsigned
}

TEST(NamedConstants, LookUpByPlainString) {
    NamedConstants.emplace(NAMES_ITEM("nc_size"), TERM::integer(3));
    auto found = NamedConstants.find(std::string_view("nc_size"));
    ASSERT_NE(found, NamedConstants.end());
    EXPECT_EQ(found->second.getInt(), 3);
    EXPECT_EQ(NamedConstants.find(std::string_view("nc_other")), NamedConstants.end());
}

using TYPE = PREDICATE_NAMES::TYPE;

// One registration after another on a fresh table: expected result and recorded TYPE.
struct Registration {
    const char* name;
    unsigned arity;
    TYPE type;
    bool ok;
    // TYPE on record after the step. For a refused step this is still the earlier one.
    TYPE recorded;
};

TEST(PredicateNames, AddResults) {
    // The steps share one table, so their order matters. The second one turns UNCLASSIFIED into
    // EDB_PREDICATE; from then on IDB_PREDICATE is refused, while UNCLASSIFIED is accepted without
    // undoing the classification.
    const Registration steps[] = {
        {"p", 2, PREDICATE_NAMES::UNCLASSIFIED, true, PREDICATE_NAMES::UNCLASSIFIED},
        {"p", 2, PREDICATE_NAMES::EDB_PREDICATE, true, PREDICATE_NAMES::EDB_PREDICATE},
        {"p", 2, PREDICATE_NAMES::EDB_PREDICATE, true, PREDICATE_NAMES::EDB_PREDICATE},
        {"p", 2, PREDICATE_NAMES::IDB_PREDICATE, false, PREDICATE_NAMES::EDB_PREDICATE},
        {"p", 2, PREDICATE_NAMES::UNCLASSIFIED, true, PREDICATE_NAMES::EDB_PREDICATE},
        // The arity check comes before the UNCLASSIFIED shortcut.
        {"p", 3, PREDICATE_NAMES::UNCLASSIFIED, false, PREDICATE_NAMES::EDB_PREDICATE},
        {"p", 3, PREDICATE_NAMES::LOOKUP_ONLY, false, PREDICATE_NAMES::EDB_PREDICATE},
        {"q", 0, PREDICATE_NAMES::IDB_PREDICATE, true, PREDICATE_NAMES::IDB_PREDICATE},
    };
    PREDICATE_NAMES table(0);
    for (const Registration& step : steps) {
        SCOPED_TRACE(std::string(step.name) + "/" + std::to_string(step.arity) + " type " +
                     std::to_string(step.type));
        auto [index, ok] = table.add(step.name, step.arity, step.type);
        EXPECT_EQ(ok, step.ok);
        // The index is usable even when ok is false: a refused add returns the entry already
        // registered under that name.
        EXPECT_EQ(table.getType(index), step.recorded);
    }
    EXPECT_EQ(table.find("p"), std::make_pair(0u, true));
    EXPECT_EQ(table.find("q"), std::make_pair(1u, true));
    EXPECT_EQ(table.getArity(0), 2u);
    EXPECT_EQ(table.find("r"), std::make_pair(0u, false));
    EXPECT_EQ(table.size(), 2u);
}

TEST(PredicateNames, InternalFlagIsDecidedAtFirstRegistration) {
    const struct {
        const char* name;
        TYPE type;
        bool internal;
    } cases[] = {
        {"aux#x", PREDICATE_NAMES::IDB_PREDICATE, true},
        {"#query", PREDICATE_NAMES::IDB_PREDICATE, true},
        {"#count", PREDICATE_NAMES::AGGREGATE_PREDICATE, true},
        {"__prec", PREDICATE_NAMES::IDB_PREDICATE, true},
        {"\"_q", PREDICATE_NAMES::UNCLASSIFIED, true},
        {"_sol", PREDICATE_NAMES::IDB_PREDICATE, false},
        {"a#b", PREDICATE_NAMES::IDB_PREDICATE, false},
        {"#int", PREDICATE_NAMES::BUILTIN_PREDICATE, false},
        {"\"q", PREDICATE_NAMES::UNCLASSIFIED, false},
    };
    // Each name is new to this table, so each case is a first registration. The pairs to compare
    // are "__prec" with "_sol", "aux#x" with "a#b", and "#query" with "#int", where a similar
    // spelling gives the opposite flag.
    PREDICATE_NAMES table(0);
    for (const auto& c : cases) {
        auto [index, ok] = table.add(c.name, 1, c.type);
        EXPECT_EQ(table.isInternal(index), c.internal) << c.name;
    }
    // A later TYPE does not change the flag.
    auto [index, ok] = table.add("\"_r", 1, PREDICATE_NAMES::UNCLASSIFIED);
    table.add("\"_r", 1, PREDICATE_NAMES::BUILTIN_PREDICATE);
    EXPECT_TRUE(table.isInternal(index));
}

TEST(PredicateNames, WalksNamesBytewiseAndIndicesInRegistrationOrder) {
    PREDICATE_NAMES table(3);
    // Registration gives b 3, -a 4, a 5 and B 6. Since '-' is 0x2D and sorts before letters, the
    // walk by name visits the indices 4, 6, 5, 3.
    for (const char* name : {"b", "-a", "a", "B"}) table.add(name, 0, PREDICATE_NAMES::UNCLASSIFIED);
    EXPECT_EQ(table.firstIndex(), 3u);
    EXPECT_STREQ(table.getName(4), "-a");
    std::vector<std::string> names;
    for (unsigned index : table.indicesInNameOrder()) names.push_back(table.getName(index));
    EXPECT_EQ(names, (std::vector<std::string>{"-a", "B", "a", "b"}));
}

}  // namespace
