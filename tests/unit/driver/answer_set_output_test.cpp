/*
 * The printers for the cost line and the answer set write to string streams, and the exact text is
 * compared. Besides their arguments, both depend on global state: the level table for costs; the
 * filters, `printFacts` and the interpretation size for atoms. The tests therefore set these
 * globals before printing and put them back afterwards, so that other tests in the process don't
 * see them.
 */
#include "driver/answer_set_output.h"

#include <gtest/gtest.h>

#include <sstream>

#include "core/globals.h"
#include "core/option_cells.h"

namespace {

// The cost line of `values` at the kept `levels` (every level 1, 2, ... when none
// are given) up to `highest`.
std::string costLine(const std::vector<CostValue>& values, std::vector<unsigned> levels = {}, unsigned highest = 0) {
    // An empty list is filled with 1 to n for n values, so each value gets the level of its
    // position.
    if (levels.empty())
        for (unsigned level = 1; level <= values.size(); ++level) levels.push_back(level);
    // The table must be in place before printing, since the cost object carries values without
    // their levels. It is emptied again below.
    CostLevelTable.assign(highest ? highest : unsigned(values.size()), levels);
    COST cost;
    cost.values = values;
    std::ostringstream out;
    printCostLine(out, &cost);
    CostLevelTable.assign(0, {});
    return out.str();
}

TEST(CostLine, WeightsKeepThreeDecimalsOnlyWhenNeeded) {
    struct Row {
        std::vector<CostValue> values;
        const char* text;
    };
    // Cost values are thousandths: 1050 prints as 1.050 and 5 as 0.005, while 2000 divides evenly
    // and prints as 2.
    const Row rows[] = {
        {{1050}, "<[1.050:1]>"},
        {{1500}, "<[1.500:1]>"},
        {{5}, "<[0.005:1]>"},
        {{2000}, "<[2:1]>"},
        {{0}, "<[0:1]>"},
        {{1000, 3000}, "<[1:1],[3:2]>"},
        {{5000000000000}, "<[5000000000:1]>"},  // 64-bit: no wrap
    };
    for (const Row& row : rows)
        EXPECT_EQ(costLine(row.values), std::string("Cost ([Weight:Level]): ") + row.text + "\n");
}

// A cost holds values for its kept levels only; every other level up to the
// highest prints as 0.
TEST(CostLine, LevelsWithoutValueAreZero) {
    // The values belong to levels 2 and 5 in that order, so 1000 prints as 1 at level 2 and 3000
    // as 3 at level 5.
    EXPECT_EQ(costLine({1000, 3000}, {2, 5}, 6), "Cost ([Weight:Level]): <[0:1],[1:2],[0:3],[0:4],[3:5],[0:6]>\n");
}

TEST(CostLine, NoCostOrNoLevelsIsZero) {
    std::ostringstream out;
    printCostLine(out, nullptr);
    EXPECT_EQ(out.str(), "Cost ([Weight:Level]): <0>\n");
    // A cost object without values and a table without levels gives the same line as a null cost.
    EXPECT_EQ(costLine({}), "Cost ([Weight:Level]): <0>\n");
}

// Atoms true in the search interpretation follow the given atoms, in ground-atom
// order; internal and filtered predicates leave no separator behind.
TEST(AnswerSet, InterpretationAtomsFollowInIndexOrderUnderTheFilters) {
    exportsPending = 0;
    const int savedPrintFacts = printFacts;
    printFacts = 0;
    const unsigned first = GroundAtoms.size();
    std::vector<TERM> one{TERM::integer(1)};
    const GATOM hidden(ATOM("aux#as_hidden", one, PREDICATE_NAMES::IDB_PREDICATE));
    const GATOM shown(ATOM("as_shown", one, PREDICATE_NAMES::IDB_PREDICATE));
    const GATOM negated(ATOM("-as_shown", one, PREDICATE_NAMES::IDB_PREDICATE));
    const GATOM other(ATOM("as_other", {}, PREDICATE_NAMES::IDB_PREDICATE));
    VATOMSET facts;
    facts.add(ATOM("aux#as_fact", {}, PREDICATE_NAMES::IDB_PREDICATE));
    // Taken only after the four atoms are registered, so that their indices fit into the
    // interpretation.
    interpretationSize = GroundAtoms.size();
    GINTERPRET interpretation(interpretationSize, 0);
    for (GATOM atom : {hidden, shown, negated, other})
        interpretation.values[atom.getIndex()] = TRUE_FROM_UNDEFINED;
    interpretation.values[other.getIndex()] = MUST_BE_TRUE;  // not true
    ASSERT_GE(hidden.getIndex(), first);

    auto text = [&] {
        std::ostringstream out;
        printAnswerSet(out, &facts, &interpretation);
        return out.str();
    };
    // The fact and `hidden` come first but are internal, so neither they nor a comma appear;
    // `other` is missing because it is only MUST_BE_TRUE.
    EXPECT_EQ(text(), "{as_shown(1), -as_shown(1)}");
    // A name in `FilterNames` lets through the predicate and its "-" form.
    FilterNames.insert("as_shown");
    EXPECT_EQ(text(), "{as_shown(1), -as_shown(1)}");
    FilterNames.clear();
    // A name in `PositiveFilterNames` lets through the positive atom only.
    PositiveFilterNames.insert("as_shown");
    EXPECT_EQ(text(), "{as_shown(1)}");
    PositiveFilterNames.clear();
    // TRUE_FROM_MUST_BE_TRUE counts as true, so the atom now appears, last by index.
    interpretation.values[other.getIndex()] = TRUE_FROM_MUST_BE_TRUE;
    EXPECT_EQ(text(), "{as_shown(1), -as_shown(1), as_other}");
    EXPECT_EQ(
        [&] {
            std::ostringstream out;
            printAnswerSet(out, nullptr, nullptr);
            return out.str();
        }(),
        "{}");
    printFacts = savedPrintFacts;
    interpretationSize = 0;
}

}  // namespace
