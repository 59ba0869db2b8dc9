/*
 * Checks the global tables that give ground atoms, aggregate sets and aggregate functions their
 * indices. Equal content must get the same index, and storing an aggregate atom can move its parts
 * into these tables. The tables outlive a single test, so the tests compare with a size or index
 * taken beforehand and use predicate names of their own.
 */
#include <gtest/gtest.h>

#include "core/aggregate_functions.h"
#include "core/globals.h"
#include "core/option_cells.h"

namespace {

ATOM groundAtom(const char* predicate, int value) {
    std::vector<TERM> args{TERM::integer(value)};
    return ATOM(predicate, args, PREDICATE_NAMES::IDB_PREDICATE);
}

TEST(GroundAtom, InterningGivesConsecutiveIndicesOnce) {
    const unsigned before = GroundAtoms.size();
    GATOM a(groundAtom("ga_intern", 1));
    GATOM b(groundAtom("ga_intern", 2));
    GATOM again(groundAtom("ga_intern", 1));
    EXPECT_EQ(a.getIndex(), before);
    EXPECT_EQ(b.getIndex(), before + 1);
    EXPECT_EQ(again, a);
    EXPECT_EQ(GroundAtoms.size(), before + 2);
    EXPECT_EQ(a.getAtom(), groundAtom("ga_intern", 1));
    EXPECT_EQ(GroundAtoms.find(groundAtom("ga_intern", 2)), b.getIndex());
    // Unlike constructing a GATOM, find does not add an unknown atom, as the unchanged size below
    // confirms.
    EXPECT_EQ(GroundAtoms.find(groundAtom("ga_intern", 3)), std::nullopt);
    EXPECT_EQ(GroundAtoms.size(), before + 2);
}

// Callers may hold on to the reference from getAtom, so adding thousands of atoms must not move
// those already stored.
TEST(GroundAtom, ReferencesSurviveGrowth) {
    GATOM first(groundAtom("ga_growth", 0));
    const ATOM* stored = &first.getAtom();
    for (int i = 1; i < 5000; ++i) (void)GATOM(groundAtom("ga_growth", i));
    EXPECT_EQ(stored, &first.getAtom());
    for (int i = 0; i < 5000; i += 97) {
        GATOM g(groundAtom("ga_growth", i));
        EXPECT_EQ(g.getIndex(), first.getIndex() + unsigned(i));
    }
}

// The atoms are interned in the order a, b, c, and GATOM sorts the higher index first.
TEST(GroundAtom, OrderedSetsRunFromTheHighestIndexDown) {
    GATOM a(groundAtom("ga_order", 1)), b(groundAtom("ga_order", 2)), c(groundAtom("ga_order", 3));
    std::set<GATOM> set{a, c, b};
    EXPECT_EQ(std::vector<GATOM>(set.begin(), set.end()), (std::vector<GATOM>{c, b, a}));
}

// Term 0 puts x first although its index is the lowest. Between the two elements with term 1 the
// atom decides, and b has the higher index.
TEST(GroundAtom, AggregateSetElementsOrderByTermThenDescendingAtom) {
    GATOM x(groundAtom("ga_set", 1)), a(groundAtom("ga_set", 2)), b(groundAtom("ga_set", 3));
    AGGREGATESET set{{TERM::integer(1), a}, {TERM::integer(1), b}, {TERM::integer(0), x}};
    std::vector<GATOM> order;
    for (const auto& element : set) order.push_back(element.second);
    EXPECT_EQ(order, (std::vector<GATOM>{x, b, a}));
}

TEST(GroundAtom, NewAtomAfterTheFreezeIsAnInternalError) {
    GATOM known(groundAtom("ga_freeze", 1));
    groundingDone = 1;
    EXPECT_EQ(GATOM(groundAtom("ga_freeze", 1)), known);  // existing atoms may still be looked up
    // Runs in a child process, so the exit does not end the test program.
    EXPECT_EXIT(GATOM(groundAtom("ga_freeze", 2)), testing::ExitedWithCode(99),
                "An internal error occurred \\(freeze violation\\)\\.");
    // The flag is global; left set, it would make later tests fail as soon as they intern a new
    // atom.
    groundingDone = 0;
}

// The order in which the elements are listed does not matter. That the third set gets first + 1
// shows that the second one used up no index.
TEST(AggregateTables, EqualSetsShareAnIndex) {
    GATOM a(groundAtom("ga_aggset", 1)), b(groundAtom("ga_aggset", 2));
    const unsigned first = AggregateSets.intern(AGGREGATESET{{TERM::integer(1), a}, {TERM::integer(2), b}});
    const unsigned same = AggregateSets.intern(AGGREGATESET{{TERM::integer(2), b}, {TERM::integer(1), a}});
    const unsigned other = AggregateSets.intern(AGGREGATESET{{TERM::integer(1), a}});
    EXPECT_EQ(same, first);
    EXPECT_EQ(other, first + 1);
    EXPECT_EQ(AggregateSets[first].size(), 2u);
}

std::unique_ptr<AGGREGATEFUNCTION> countOver(unsigned variable) {
    AGGREGATEPRED pred{AGGREGATE_COUNT, {TERM::variable(variable)}, {}};
    std::vector<TERM> args{TERM::variable(variable)};
    pred.conjunction.add(TLITERAL<ATOM>(ATOM("ga_fun_aux", args, PREDICATE_NAMES::IDB_PREDICATE)));
    return makeAggregateFunction(pred);
}

TEST(AggregateTables, FunctionsOfOneKindOverOneSetShareAnEntry) {
    const unsigned before = aggregateFunctionCount;
    auto f = countOver(0);
    auto g = countOver(3);  // other variables, same kind and set
    // Set by hand so that both functions refer to the same set.
    f->setIndex = g->setIndex = 424242;
    const unsigned fi = AggregateFunctions.intern(std::move(f));
    const unsigned gi = AggregateFunctions.intern(std::move(g));
    EXPECT_EQ(fi, gi);
    EXPECT_EQ(aggregateFunctionCount, before + 1);
    // The entry keeps the function that was interned first, so its variable is 0 and not 3.
    EXPECT_EQ(AggregateFunctions[fi].variables[0], TERM::variable(0));
}

TEST(AggregateTables, NormalisingAStoredAggregateMovesItsPartsIntoTheTables) {
    GATOM element(groundAtom("ga_norm_elem", 7));
    auto function = countOver(0);
    function->groundSet->insert({TERM::integer(7), element});
    function->upper = 1;
    ATOM atom("#count", std::make_unique<AGGREGATEATOM>(std::move(function), TERM::integer(1), true,
                                                        TERM::integer(1), true));
    // Interns a copy, so that atom keeps its unnormalised form for the comparisons below. The
    // braces matter: with parentheses the line would declare a function.
    GATOM g{ATOM(atom)};
    GroundAtoms.normaliseAggregate(g);
    const AGGREGATEATOM& stored = g.getAtom().getAggregate();
    // The atom no longer owns its function, nor the function its set; getFunction and getGroundSet
    // now reach both through the tables.
    EXPECT_EQ(stored.function, nullptr);
    const AGGREGATEFUNCTION* interned = stored.getFunction();
    ASSERT_NE(interned, nullptr);
    EXPECT_EQ(interned->groundSet, nullptr);
    ASSERT_NE(interned->getGroundSet(), nullptr);
    EXPECT_EQ(interned->getGroundSet()->size(), 1u);
    // The stored atom still equals (and is found by) its unnormalised form.
    EXPECT_EQ(g.getAtom(), atom);
    EXPECT_EQ(GATOM(atom), g);
    GroundAtoms.normaliseAggregate(g);  // a second call finds nothing to move
    EXPECT_EQ(stored.getFunction(), interned);
}

}  // namespace
