#include <gtest/gtest.h>

#include <climits>

#include "generator/aggregate_structures.h"
#include "generator/undo_stack.h"
#include "ground_program.h"

using namespace ground_test;

namespace {

struct Fields {
    AggregateValue lower, upper, product;
    int possibleMax, trueMax, possibleMin, trueMin;
    unsigned zeros;
    bool operator==(const Fields&) const = default;
};

Fields fieldsOf(const AGGREGATEFUNCTION& f) {
    Fields x{f.lower, f.upper, 0, f.getMaxPossible(), f.getMaxTrue(), f.getMinPossible(), f.getMinTrue(), 0};
    if (f.kind == AGGREGATE_TIMES) {
        x.product = static_cast<const TIMESFUNCTION&>(f).product;
        x.zeros = static_cast<const TIMESFUNCTION&>(f).undefinedZeros;
    }
    return x;
}

// An element update changes the other bound, an extreme or the product too; undoing
// the level must restore all of them, not only the bound the update aimed at.
TEST(AggregateUndo, RestoresEveryFieldAnUpdateChanged) {
    for (AggregateKind kind : {AGGREGATE_COUNT, AGGREGATE_SUM, AGGREGATE_TIMES, AGGREGATE_MIN, AGGREGATE_MAX}) {
        AGGREGATEPRED pred{kind, {TERM::variable(0)}, {}};
        std::unique_ptr<AGGREGATEFUNCTION> f = makeAggregateFunction(pred);
        const TERM zero = TERM::integer(0), three = TERM::integer(3);
        f->groundSet->insert({zero, GATOM(0u)});
        f->groundSet->insert({three, GATOM(1u)});
        f->addPossible(&zero);
        f->addPossible(&three);
        f->finalizeValue();
        const Fields before = fieldsOf(*f);

        STACK<AggregateSnapshot> stack;
        stack.save(AggregateSnapshot::of(*f), 1);
        f->updateValue(&zero, true);
        stack.save(AggregateSnapshot::of(*f), 2);
        f->updateValue(&three, false);
        if (kind == AGGREGATE_MAX) f->setMaxPossible(INT_MIN);
        if (kind == AGGREGATE_MIN) f->setMinPossible(INT_MAX);
        stack.undoTo(0);
        EXPECT_EQ(fieldsOf(*f), before) << aggregateKindName(kind);
    }
}

// The functions live in the global table: a whole search, lookaheads included,
// leaves them as grounding made them, ready for the driver's second run.
TEST(AggregateUndo, SearchLeavesTheFunctionsAsGroundingMadeThem) {
    GroundProgram p = readGround("aggundo",
                                 "a v b. c v d. e v f."
                                 "g :- #times[0,0]{0:a, 2:c, 3:e}. h :- #max[2,3]{1:a, 2:c, 3:e}."
                                 "i :- #min[1,1]{1:b, 2:d, 0:f}. j :- #sum[3,4]{1:a, 2:c, 3:e}."
                                 "k :- #count[2,2]{1:b, 1:d, 1:f}.");
    std::vector<Fields> before;
    for (unsigned k = 0; k < AggregateFunctions.size(); ++k) before.push_back(fieldsOf(AggregateFunctions[k]));
    SolveOptions o;
    o.flags = UNFOUNDED_SETS;
    EXPECT_EQ(solve(p, o).size(), 8u);
    for (unsigned k = 0; k < AggregateFunctions.size(); ++k)
        EXPECT_EQ(fieldsOf(AggregateFunctions[k]), before[k]) << "function " << k;
}

}  // namespace
