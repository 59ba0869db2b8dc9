/*
 * Pins down the exact text of terms, atoms, literals, rules, constraints and aggregates, as well
 * as the output of print_list and appendShownAtom. Helpers build small elements and text() sends
 * them through operator<<, so most checks are pairs of an element and its string. The output also
 * depends on global state: printGroundAtomsAsIndex and objectsUsed select the form, and with
 * objectsUsed set, the registered predicate names matter as well. The tests that set these
 * switches return them to 0, since other tests in the same process would otherwise see changed
 * output.
 */
#include "core/text_forms.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "core/aggregate_functions.h"
#include "core/globals.h"
#include "core/option_cells.h"
#include "core/shown_atoms.h"

namespace {

template <class T>
std::string text(const T& element) {
    std::ostringstream out;
    out << element;
    return out.str();
}

ATOM atom(const char* name, std::vector<TERM> args) {
    return ATOM(name, args, PREDICATE_NAMES::UNCLASSIFIED);
}
ATOM atom(const char* name) { return ATOM(name, {}, PREDICATE_NAMES::UNCLASSIFIED); }

TLITERAL<ATOM> lit(bool negative, const char* name) { return TLITERAL<ATOM>(negative, atom(name)); }

TCONJUNCTION<TLITERAL<ATOM>> body(std::initializer_list<TLITERAL<ATOM>> literals) {
    TCONJUNCTION<TLITERAL<ATOM>> result;
    // add sorts each literal into its half, so the order of the list survives only among literals
    // of the same sign.
    for (const auto& l : literals) result.add(l);
    return result;
}

// #count{_0 : tf_p(_0)} between two inclusive integer guards, the lower one as given.
ATOM countAggregate(int lower, bool lowerInclusive, int upper) {
    AGGREGATEPRED pred{AGGREGATE_COUNT, {TERM::variable(0)}, {}};
    // The aggregate's variable _0 is also the argument of tf_p; the ground tuples inserted by the
    // tests pair a value of it with the matching tf_p atom.
    pred.conjunction.add(TLITERAL<ATOM>(atom("tf_p", {TERM::variable(0)})));
    return ATOM("#count", std::make_unique<AGGREGATEATOM>(makeAggregateFunction(pred), TERM::integer(lower),
                                                          lowerInclusive, TERM::integer(upper), true));
}

TEST(TextForms, Elements) {
    TDISJUNCTION<ATOM> headAB{atom("tf_a"), atom("tf_b")};
    auto bodyCnotD = body({lit(false, "tf_c"), lit(true, "tf_d")});
    TDISJUNCTION<ATOM> headA{atom("tf_a")};
    auto onlyNegative = body({lit(true, "tf_b")});

    // With an empty groundSet an aggregate prints its symbolic form; once tuples are inserted it
    // prints those instead. The last cases show both forms for the same guards.
    ATOM groundCount = countAggregate(1, true, 2);
    groundCount.getAggregate().function->groundSet->insert(
        {TERM("tf_a"), GATOM(atom("tf_p", {TERM("tf_a")}))});
    groundCount.getAggregate().function->groundSet->insert(
        {TERM("tf_b"), GATOM(atom("tf_p", {TERM("tf_b")}))});

    std::vector<TERM> empty;
    // The cases fix some uneven details. A rule without a head starts with a space before ":-", a
    // constraint does not. Integer weights are in thousandths, so 2000 prints as 2, 2500 as 2.500
    // and 5 as 0.005, while the number after the colon is not scaled and variables print as they
    // are.
    const struct {
        std::string actual;
        const char* expected;
    } cases[] = {
        {text(TERM::variable(0)), "_0"},
        {text(TERM::variable(12)), "_12"},
        {text(TERM("tf_const")), "tf_const"},
        {text(TERM::integer(-5)), "-5"},
        {text(TERM()), "NullConst"},
        {text(atom("tf_a")), "tf_a"},
        {text(ATOM("tf_e", empty, PREDICATE_NAMES::UNCLASSIFIED)), "tf_e"},
        {text(atom("tf_q", {TERM("tf_x"), TERM::integer(3), TERM::variable(1)})), "tf_q(tf_x,3,_1)"},
        {text(atom("-tf_q", {TERM("tf_x"), TERM::integer(3), TERM::variable(1)})), "-tf_q(tf_x,3,_1)"},
        {text(lit(true, "tf_a")), "not tf_a"},
        {text(TRULE<ATOM>(&headAB, &bodyCnotD)), "tf_a v tf_b :- tf_c, not tf_d."},
        {text(TRULE<ATOM>(&headA, nullptr)), "tf_a."},
        {text(TRULE<ATOM>(nullptr, &bodyCnotD)), " :- tf_c, not tf_d."},
        {text(TCONSTRAINT<TLITERAL<ATOM>>(body({lit(false, "tf_a")}))), ":- tf_a."},
        {text(TCONSTRAINT<TLITERAL<ATOM>>(onlyNegative)), ":- not tf_b."},
        {text(TWEAKCONSTRAINT<TLITERAL<ATOM>>(body({lit(false, "tf_a"), lit(true, "tf_b")}),
                                              TERM::integer(2000), TERM::integer(1))),
         ":~ tf_a, not tf_b. [2:1]"},
        {text(TWEAKCONSTRAINT<TLITERAL<ATOM>>(onlyNegative, TERM::integer(2500), TERM::integer(3))),
         ":~ not tf_b. [2.500:3]"},
        {text(TWEAKCONSTRAINT<TLITERAL<ATOM>>(onlyNegative, TERM::integer(5), TERM::variable(1))),
         ":~ not tf_b. [0.005:_1]"},
        {text(TWEAKCONSTRAINT<TLITERAL<ATOM>>(onlyNegative, TERM::variable(0), TERM::integer(3))),
         ":~ not tf_b. [_0:3]"},
        {text(countAggregate(1, true, 2)), "1 <= #count{_0 : tf_p(_0)} <= 2"},
        {text(countAggregate(1, false, 2)), "1 < #count{_0 : tf_p(_0)} <= 2"},
        {text(groundCount), "1 <= #count{<tf_a,tf_p(tf_a)>,<tf_b,tf_p(tf_b)>} <= 2"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.actual, c.expected);
}

TEST(TextForms, AggregateGuardsOfOtherKindsWriteNothing) {
    AGGREGATEPRED pred{AGGREGATE_SUM, {TERM::variable(0)}, {}};
    pred.conjunction.add(TLITERAL<ATOM>(atom("tf_p", {TERM::variable(0)})));
    ATOM aggregate("#sum",
                   std::make_unique<AGGREGATEATOM>(makeAggregateFunction(pred), TERM("#invalid_guard#"), true,
                                                   TERM::variable(2), false));
    // The constant given as lower guard leaves no text, but its operator is still written, hence
    // the leading space. The variable given as upper guard is printed.
    EXPECT_EQ(text(aggregate), " <= #sum{_0 : tf_p(_0)} < _2");
}

TEST(TextForms, PrintList) {
    std::vector<TERM> none, one{TERM::integer(1)};
    std::vector<const char*> names{"x", "y", "z"};
    const struct {
        // std::function lets ranges of different element types share one table. The lambdas refer
        // to the vectors above, so they must run before this test returns.
        std::function<void(std::ostream&)> print;
        const char* expected;
    } cases[] = {
        {[&](std::ostream& o) { print_list(o, none.begin(), none.end(), ", "); }, ""},
        {[&](std::ostream& o) { print_list(o, one.begin(), one.end(), ", "); }, "1"},
        {[&](std::ostream& o) { print_list(o, names.begin(), names.end(), " | "); }, "x | y | z"},
    };
    for (const auto& c : cases) {
        std::ostringstream out;
        c.print(out);
        EXPECT_EQ(out.str(), c.expected);
    }
}

TEST(TextForms, GroundFormsUnderSatlike) {
    GATOM three(atom("tf_g", {TERM::integer(3)}));
    GATOM seven(atom("tf_g", {TERM::integer(7)}));
    ATOM aggregate = countAggregate(1, true, 1);
    // The tuple goes in before the ground atom is made from the aggregate, and the expected text
    // contains it.
    aggregate.getAggregate().function->groundSet->insert({TERM("tf_a"), GATOM(atom("tf_p", {TERM("tf_a")}))});
    GATOM groundAggregate(aggregate);

    TCONJUNCTION<TLITERAL<GATOM>> groundBody;
    // The negative literal is added first but printed last, because the body keeps its positive
    // half in front.
    groundBody.add(TLITERAL<GATOM>(true, seven));
    groundBody.add(TLITERAL<GATOM>(false, three));
    groundBody.add(TLITERAL<GATOM>(false, groundAggregate));
    TDISJUNCTION<GATOM> head{seven};
    TRULE<GATOM> rule(&head, &groundBody);
    TCONSTRAINT<TLITERAL<GATOM>> constraint(groundBody);

    // The indices depend on which ground atoms were created earlier in the process, so the
    // expected strings are put together from getIndex() and not written as fixed numbers.
    const std::string i3 = std::to_string(three.getIndex()), i7 = std::to_string(seven.getIndex());
    const std::string aggregateText = "1 <= #count{<tf_a,tf_p(tf_a)>} <= 1";
    printGroundAtomsAsIndex = 1;
    // The switch affects ordinary ground atoms only: the aggregate is written out in full in both
    // modes.
    EXPECT_EQ(text(rule), i7 + " :- " + i3 + ", " + aggregateText + ", not " + i7 + ".");
    EXPECT_EQ(text(constraint), ":- " + i3 + ", " + aggregateText + ", not " + i7 + ".");
    printGroundAtomsAsIndex = 0;
    EXPECT_EQ(text(rule), "tf_g(7) :- tf_g(3), " + aggregateText + ", not tf_g(7).");
}

TEST(TextForms, ShownAtomsUnderObjects) {
    ATOM withObject = atom("tf_obj", {TERM("tf_o"), TERM("tf_x")});
    ATOM onlyObject = atom("tf_obj1", {TERM("tf_o")});
    const auto print = [](const ATOM& a, unsigned trailing = 0) {
        std::string out;
        appendShownAtom(out, a, trailing);
        return out;
    };
    objectsUsed = 1;
    EXPECT_EQ(print(withObject), "tf_obj(tf_o,tf_x)");
    // A trailing count of 1 leaves out the last argument.
    EXPECT_EQ(print(withObject, 1), "tf_obj(tf_o)");
    // These two atoms are built only to register the negated names. From then on the unchanged
    // atom withObject prints without its first argument, as it now has a complementary predicate.
    atom("-tf_obj", {TERM("tf_o"), TERM("tf_x")});
    atom("-tf_obj1", {TERM("tf_o")});
    EXPECT_EQ(print(withObject), "tf_obj(tf_x)");
    // The first argument is dropped as the object and the last one by the trailing count. With
    // none left, the parentheses go too.
    EXPECT_EQ(print(withObject, 1), "tf_obj");
    EXPECT_EQ(print(onlyObject), "tf_obj1");
    EXPECT_EQ(print(atom("-tf_obj", {TERM("tf_o"), TERM("tf_x")})), "-tf_obj(tf_x)");
    EXPECT_EQ(print(atom("tf_obj2")), "tf_obj2");
    objectsUsed = 0;
    // The negated names are still registered, so this shows that the first argument is hidden only
    // while objectsUsed is set.
    EXPECT_EQ(print(withObject), "tf_obj(tf_o,tf_x)");
    EXPECT_EQ(print(withObject, 1), "tf_obj(tf_o)");
}

}  // namespace
