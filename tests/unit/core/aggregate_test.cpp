/*
 * Drives aggregate functions through the steps of grounding and checks the bounds they keep, then
 * checks the aggregate atoms built around them. In the first half, elements enter as true or
 * undefined, some become false later, and lower and upper must follow; the saturating arithmetic
 * for large bounds is tested on its own. In the second half a function is wrapped in an atom with
 * two guards, which is then instantiated, compared, hashed or copied. The functions built here
 * range over variable 0, so a substitution reaches their symbolic set through slot 0.
 */
#include <gtest/gtest.h>

#include "core/aggregate_functions.h"
#include "core/globals.h"

namespace {

// Reduces a comparison result to -1, 0 or 1, so that two opposite results can be matched even if
// their magnitudes differ.
int sign(int x) { return (x > 0) - (x < 0); }

// Builds a function over variable 0 whose conjunction is the single literal aux(variable 0). The
// result is null for AGGREGATE_AVG and AGGREGATE_ANY, so it may be dereferenced only for the other
// kinds used here.
std::unique_ptr<AGGREGATEFUNCTION> makeFunction(AggregateKind kind, const char* aux = "ag_aux") {
    AGGREGATEPRED pred{kind, {TERM::variable(0)}, {}};
    std::vector<TERM> args{TERM::variable(0)};
    pred.conjunction.add(TLITERAL<ATOM>(ATOM(aux, args, PREDICATE_NAMES::IDB_PREDICATE)));
    return makeAggregateFunction(pred);
}

GATOM auxAtom(int value) {
    std::vector<TERM> args{TERM::integer(value)};
    return GATOM(ATOM("ag_aux", args, PREDICATE_NAMES::IDB_PREDICATE));
}

// What the grounder does for one element: a true element updates the bounds, an
// undefined one joins the ground set; both count as possible.
void addElement(AGGREGATEFUNCTION& f, int value, bool isTrue) {
    TERM v = TERM::integer(value);
    if (isTrue)
        f.updateValue(&v, true);
    else
        f.groundSet->insert({v, auxAtom(value)});
    f.addPossible(&v);
}

// Takes back an element that was added as undefined. The element stays in groundSet; only the
// bounds move.
void becomeFalse(AGGREGATEFUNCTION& f, int value) {
    TERM v = TERM::integer(value);
    f.updateValue(&v, false);
}

TEST(AggregateFunction, MakesTheClassOfItsKind) {
    EXPECT_NE(dynamic_cast<COUNTFUNCTION*>(makeFunction(AGGREGATE_COUNT).get()), nullptr);
    EXPECT_NE(dynamic_cast<TIMESFUNCTION*>(makeFunction(AGGREGATE_TIMES).get()), nullptr);
    EXPECT_NE(dynamic_cast<MAXFUNCTION*>(makeFunction(AGGREGATE_MAX).get()), nullptr);
    EXPECT_EQ(makeFunction(AGGREGATE_AVG), nullptr);
    EXPECT_EQ(makeFunction(AGGREGATE_ANY), nullptr);
}

// One true element gives lower 1 and three possible ones give upper 3. When 2 becomes false upper
// drops to 2, but groundSet still holds both elements that were added as undefined, 2 and 3.
TEST(AggregateFunction, CountOverThreeElementsOneTrue) {
    auto f = makeFunction(AGGREGATE_COUNT);
    addElement(*f, 1, true);
    addElement(*f, 2, false);
    addElement(*f, 3, false);
    EXPECT_EQ(f->lower, 1);
    EXPECT_EQ(f->upper, 3);
    becomeFalse(*f, 2);
    EXPECT_EQ(f->upper, 2);
    EXPECT_EQ(f->groundSet->size(), 2u);
}

TEST(AggregateFunction, SumWithOneTrueElement) {
    auto f = makeFunction(AGGREGATE_SUM);
    addElement(*f, 2, true);
    addElement(*f, -1, false);
    addElement(*f, 5, false);
    EXPECT_EQ(f->lower, 2);
    EXPECT_EQ(f->upper, 6);
}

// The true 3 alone makes the product 3, which is also the upper bound. Lower must be 0 because the
// undefined 0 may still become true.
TEST(AggregateFunction, TimesKeepsLowerZeroWhileAnUndefinedZeroCouldZeroIt) {
    auto f = makeFunction(AGGREGATE_TIMES);
    addElement(*f, 0, false);
    addElement(*f, 3, true);
    f->finalizeValue();
    auto& times = static_cast<TIMESFUNCTION&>(*f);
    EXPECT_EQ(times.lower, 0);
    EXPECT_EQ(times.upper, 3);
    EXPECT_EQ(times.product, 3);
}

// Two undefined elements of value 0: the first one becoming false must not raise
// the lower bound, and the second one becoming true zeroes the product.
TEST(AggregateFunction, TimesLowerStaysZeroWhileAnotherUndefinedZeroRemains) {
    auto f = makeFunction(AGGREGATE_TIMES);
    const TERM zero = TERM::integer(0), two = TERM::integer(2);
    // Filled by hand because addElement would pair both zeros with the same atom. The atoms 100
    // and 101 make them two different elements.
    f->groundSet->insert({zero, auxAtom(100)});
    f->groundSet->insert({zero, auxAtom(101)});
    f->groundSet->insert({two, auxAtom(2)});
    for (int i = 0; i < 3; ++i) f->addPossible(i < 2 ? &zero : &two);
    f->finalizeValue();
    EXPECT_EQ(f->lower, 0);
    // The largest result comes from both zeros being false and 2 being true.
    EXPECT_EQ(f->upper, 2);
    f->updateValue(&zero, false);
    EXPECT_EQ(f->lower, 0);
    f->updateValue(&zero, true);
    EXPECT_EQ(f->lower, 0);
    EXPECT_EQ(f->upper, 0);
}

// A true 0 settles the result: whatever becomes of the undefined 4, both bounds are 0.
TEST(AggregateFunction, TimesWithATrueZero) {
    auto f = makeFunction(AGGREGATE_TIMES);
    addElement(*f, 4, false);
    addElement(*f, 0, true);
    f->finalizeValue();
    EXPECT_EQ(static_cast<TIMESFUNCTION&>(*f).product, 0);
    EXPECT_EQ(f->upper, 0);
    EXPECT_EQ(f->lower, 0);
}

TEST(AggregateFunction, TimesBoundsSaturateAndStaySaturated) {
    auto f = makeFunction(AGGREGATE_TIMES);
    for (int i = 0; i < 8; ++i) addElement(*f, 1000000, false);  // 10^48 possible
    f->finalizeValue();
    EXPECT_EQ(f->upper, AGGREGATE_INFINITY);
    // Exact arithmetic would leave 10^6 here. Once the bound has saturated the real product is
    // lost, so dividing the seven factors out again must leave it at infinity.
    for (int i = 0; i < 7; ++i) becomeFalse(*f, 1000000);
    EXPECT_EQ(f->upper, AGGREGATE_INFINITY) << "a saturated bound must not shrink below the truth";

    auto g = makeFunction(AGGREGATE_TIMES);
    // 10^25 is beyond the 64-bit range of about 9.2 * 10^18, so the product of the true elements
    // saturates as well.
    for (int i = 0; i < 5; ++i) addElement(*g, 100000, true);  // 10^25 true
    auto& times = static_cast<TIMESFUNCTION&>(*g);
    EXPECT_EQ(times.product, AGGREGATE_INFINITY);
    // The bounds are finalized on a copy, which takes over the saturated product, so that g itself
    // can still receive the 0 below.
    auto h = g->newAggregateFunction();
    h->finalizeValue();
    EXPECT_EQ(h->lower, AGGREGATE_INFINITY);
    addElement(*g, 0, true);  // a true 0 makes the product exactly 0
    EXPECT_EQ(times.product, 0);
    EXPECT_EQ(times.upper, 0);
}

// Without a true element the minimum has no ceiling, so upper is INT_MAX, while the smallest
// possible value, 2, already bounds it from below. Once 3 is true the result lies between 2 and 3.
TEST(AggregateFunction, MinWithoutTrueElement) {
    auto f = makeFunction(AGGREGATE_MIN);
    addElement(*f, 4, false);
    addElement(*f, 2, false);
    EXPECT_EQ(f->upper, INT_MAX);
    EXPECT_EQ(f->lower, 2);
    EXPECT_FALSE(f->isEmptyUndefined());
    addElement(*f, 3, true);
    EXPECT_EQ(f->upper, 3);
    EXPECT_EQ(f->getMinTrue(), 3);
    EXPECT_EQ(f->getMinPossible(), 2);
}

// Mirrors the minimum: the true 1 is the floor and the undefined 6 the ceiling. After reset the
// largest true value is INT_MIN again, the value that any integer can replace.
TEST(AggregateFunction, MaxBounds) {
    auto f = makeFunction(AGGREGATE_MAX);
    EXPECT_TRUE(f->isEmptyUndefined());
    addElement(*f, 1, true);
    addElement(*f, 6, false);
    EXPECT_EQ(f->lower, 1);
    EXPECT_EQ(f->upper, 6);
    EXPECT_FALSE(f->isEmptyUndefined());
    f->reset();
    EXPECT_EQ(f->lower, INT_MIN);
    EXPECT_EQ(f->getMaxTrue(), INT_MIN);
}

// Storing the largest possible value does not recompute the bounds, so upper keeps its initial
// INT_MIN. For a count the setter has no effect and the getter still returns 0.
TEST(AggregateFunction, SettersStoreOnlyTheField) {
    auto f = makeFunction(AGGREGATE_MAX);
    f->setMaxPossible(9);
    EXPECT_EQ(f->getMaxPossible(), 9);
    EXPECT_EQ(f->upper, INT_MIN);
    auto count = makeFunction(AGGREGATE_COUNT);
    count->setMaxPossible(9);
    EXPECT_EQ(count->getMaxPossible(), 0);
}

TEST(AggregateFunction, SumOfASymbolicValueEndsTheRun) {
    auto f = makeFunction(AGGREGATE_SUM);
    TERM symbol("ag_symbol");
    // The call ends the process with status 1, so EXPECT_EXIT runs it in a child process and
    // compares the message the child wrote to standard error.
    EXPECT_EXIT(f->addPossible(&symbol), testing::ExitedWithCode(1),
                "^Error: free variables inside the #sum aggregate must only be instantiated with integer "
                "values\\.\n$");
}

TEST(AggregateFunction, CopiesAreDeepAndKeepTheKind) {
    auto f = makeFunction(AGGREGATE_MIN);
    addElement(*f, 5, false);
    addElement(*f, 2, true);
    auto copy = f->newAggregateFunction();
    ASSERT_NE(dynamic_cast<MINFUNCTION*>(copy.get()), nullptr);
    EXPECT_EQ(copy->getMinTrue(), 2);
    EXPECT_EQ(copy->getMinPossible(), 2);
    // The two sets must be separate objects with equal content; otherwise a change to one function
    // would show up in the other.
    EXPECT_NE(copy->groundSet.get(), f->groundSet.get());
    EXPECT_EQ(*copy->groundSet, *f->groundSet);
}

TEST(BoundArithmetic, SaturatesAndNeverComesBack) {
    const AggregateValue inf = AGGREGATE_INFINITY;
    // A saturated value stays saturated under addition and division, and its sign follows the
    // usual rules: -inf * -2 is inf. The exception is multiplication by 0, which gives exactly 0;
    // a true 0 in a product depends on this. Division rounds toward zero, so -7 / 2 is -3.
    const struct {
        AggregateValue result, expected;
    } cases[] = {
        {boundAdd(inf - 1, 5), inf},
        {boundAdd(-inf + 1, -5), -inf},
        {boundAdd(inf, -5), inf},
        {boundAdd(-inf, 5), -inf},
        {boundAdd(10, -15), -5},
        {boundMultiply(INT64_MAX / 2, 3), inf},
        {boundMultiply(INT64_MAX / 2, -3), -inf},
        {boundMultiply(-inf, -2), inf},
        {boundMultiply(inf, 0), 0},
        {boundMultiply(-6, 7), -42},
        {boundDivide(inf, 7), inf},
        {boundDivide(inf, -7), -inf},
        {boundDivide(-7, 2), -3},  // toward zero
    };
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(cases[i].result, cases[i].expected) << "case " << i;
}

// The atom takes ownership of a fresh function, so two calls with equal arguments give equal but
// independent atoms.
std::unique_ptr<AGGREGATEATOM> makeAggregate(AggregateKind kind, TERM lower, bool lowerIncl, TERM upper,
                                             bool upperIncl) {
    return std::make_unique<AGGREGATEATOM>(makeFunction(kind), lower, lowerIncl, upper, upperIncl);
}

// An aggregate can assign a value only if both guards are one variable and both are inclusive, as
// in X <= count <= X. One exclusive side is enough to prevent it, and two equal integers leave no
// variable to assign.
TEST(AggregateAtom, AssignmentNeedsTheSameVariableOnBothSides) {
    EXPECT_TRUE(makeAggregate(AGGREGATE_COUNT, TERM::variable(2), true, TERM::variable(2), true)->assignment);
    EXPECT_FALSE(
        makeAggregate(AGGREGATE_COUNT, TERM::variable(2), true, TERM::variable(2), false)->assignment);
    EXPECT_FALSE(makeAggregate(AGGREGATE_COUNT, TERM::integer(2), true, TERM::integer(2), true)->assignment);
}

// Over integers, 1 < count means 2 <= count, and count < 5 means count <= 4. Instantiation
// replaces the variable guard first and then shifts each exclusive guard by one.
TEST(AggregateAtom, InstanceMakesGuardsInclusive) {
    auto a = makeAggregate(AGGREGATE_COUNT, TERM::variable(1), false, TERM::integer(5), false);
    // Indexed by variable number: slot 1 supplies the value for TERM::variable(1).
    TERM substitution[60];
    substitution[1] = TERM::integer(1);
    AGGREGATEATOM instance(*a, substitution);
    EXPECT_EQ(instance.lowerGuard, TERM::integer(2));
    EXPECT_TRUE(instance.lowerInclusive);
    EXPECT_EQ(instance.upperGuard, TERM::integer(4));
    EXPECT_TRUE(instance.upperInclusive);
    EXPECT_EQ(instance.functionIndex, 0u);
    ASSERT_NE(instance.function, nullptr);
    EXPECT_NE(dynamic_cast<COUNTFUNCTION*>(instance.function.get()), nullptr);
}

// INT_MAX + 1 and INT_MIN - 1 do not fit in an int, so these guards cannot be shifted and must
// keep both their value and their exclusive flag.
TEST(AggregateAtom, ExclusiveGuardAtTheIntegerLimitStaysExclusive) {
    auto a = makeAggregate(AGGREGATE_SUM, TERM::integer(INT_MAX), false, TERM::integer(INT_MIN), false);
    TERM substitution[60];
    AGGREGATEATOM instance(*a, substitution);
    EXPECT_EQ(instance.lowerGuard.getInt(), INT_MAX);
    EXPECT_FALSE(instance.lowerInclusive);
    EXPECT_EQ(instance.upperGuard.getInt(), INT_MIN);
    EXPECT_FALSE(instance.upperInclusive);
}

// The substitution reaches the atoms of the conjunction, turning ag_aux(variable 0) into
// ag_aux(ag_inst_value), while the list of aggregate variables is taken over unchanged.
TEST(AggregateAtom, InstanceInstantiatesTheSymbolicSet) {
    auto a = makeAggregate(AGGREGATE_COUNT, TERM::integer(0), true, TERM::integer(2), true);
    TERM substitution[60];
    substitution[0] = TERM("ag_inst_value");
    AGGREGATEATOM instance(*a, substitution);
    EXPECT_EQ(instance.function->conjunction.size(), 1u);
    EXPECT_EQ(instance.function->conjunction[0].atom.getParam(0), TERM("ag_inst_value"));
    EXPECT_EQ(instance.function->variables, a->function->variables);
}

// Aggregate atoms that differ only where the comparison used to answer "unequal"
// both ways must still be ordered consistently.
TEST(AggregateAtom, OrderIsAntisymmetricWhereOnlyInequalityWasKnown) {
    // Builds a new, equal atom on each call, so that every pair below differs only in what is
    // changed afterwards.
    auto base = [] { return makeAggregate(AGGREGATE_COUNT, TERM::integer(1), true, TERM::integer(2), true); };
    auto a = base();
    auto b = base();
    b->function->variables.push_back(TERM::variable(1));  // differing variable lists

    auto c = base();
    auto d = base();
    c->function->groundSet.reset();  // neither has a ground set: the lower bounds decide
    d->function->groundSet.reset();
    // Both get the same index, so it cannot be what orders them.
    c->function->setIndex = d->function->setIndex = 1000000;
    d->function->lower = 1;

    auto e = base();
    auto f = base();
    f->function->lower = 1;  // equal (empty) ground sets: the lower bounds decide

    const std::pair<const AGGREGATEATOM*, const AGGREGATEATOM*> pairs[] = {
        {a.get(), b.get()}, {c.get(), d.get()}, {e.get(), f.get()}};
    for (auto [x, y] : pairs) {
        const int xy = compareAggregateAtoms(*x, *y);
        EXPECT_NE(xy, 0);
        // Swapping the arguments must flip the sign. An order that answered "less" both ways would
        // break sorting and ordered containers.
        EXPECT_EQ(sign(compareAggregateAtoms(*y, *x)), -sign(xy));
    }
    // Only b was changed above, so a must still equal a new atom. Equal atoms need equal hash
    // values, or a hash lookup would miss them.
    auto g = base();
    EXPECT_EQ(compareAggregateAtoms(*a, *g), 0);
    EXPECT_EQ(aggregateAtomHashValue(*a), aggregateAtomHashValue(*g));
}

// The inclusive flag outranks the guard value: the exclusive atom comes first although its lower
// guard is 9 and the other's is 1. Among atoms with equal flags the smaller guard, 1 before 2,
// comes first.
TEST(AggregateAtom, GuardsAndFlagsOrderFirst) {
    auto exclusive = makeAggregate(AGGREGATE_COUNT, TERM::integer(9), false, TERM::integer(9), true);
    auto inclusive = makeAggregate(AGGREGATE_COUNT, TERM::integer(1), true, TERM::integer(9), true);
    auto higher = makeAggregate(AGGREGATE_COUNT, TERM::integer(2), true, TERM::integer(9), true);
    EXPECT_LT(compareAggregateAtoms(*exclusive, *inclusive), 0);
    EXPECT_LT(compareAggregateAtoms(*inclusive, *higher), 0);
}

// An atom owns its aggregate, so a copy needs a function of its own. The copy must still compare
// equal, because equality goes by content and not by pointer.
TEST(AggregateAtom, AtomCopyClonesTheFunction) {
    ATOM atom("#count", makeAggregate(AGGREGATE_COUNT, TERM::integer(1), true, TERM::integer(2), true));
    EXPECT_TRUE(atom.isAggregate());
    EXPECT_EQ(atom.getType(), PREDICATE_NAMES::AGGREGATE_PREDICATE);
    ATOM copy(atom);
    EXPECT_NE(copy.getAggregate().function.get(), atom.getAggregate().function.get());
    EXPECT_EQ(copy, atom);
    EXPECT_EQ(atom.compare(copy.getAggregate()), 0);
}

}  // namespace
