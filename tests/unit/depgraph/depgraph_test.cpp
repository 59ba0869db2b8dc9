/*
 * Small programs are read from text, turned into dependency graphs under different flag words, and
 * checked for component numbering, nodes, the rules and constraints filed under a component, cycle
 * properties and the printed report. With DG_PREDICATE_LEVEL a node is a predicate, looked up
 * through `predicate(name)`; the ground tests pass 0 and look nodes up by ground-atom index. A
 * graph's component programs point at the rules of the program it was built from, so that program
 * has to outlive the graph and its rule list has to be finished first. Numbering depends on the
 * order in which names are first registered, which is why the tests use their own name prefixes.
 */
#include "depgraph/depgraph.h"

#include <gtest/gtest.h>

#include <sstream>

#include "../support/test_program.h"
#include "core/aggregate_functions.h"

namespace {

using test_program::predicate;
using test_program::Program;

// Empty constraint list shared by the tests whose expectations rest on the rules alone; nothing
// here adds to it.
std::vector<TCONSTRAINT<TLITERAL<ATOM>>> noConstraints;

// The component of each named predicate, in the order given.
std::vector<unsigned> components(const DEPGRAPH<ATOM>& graph, std::initializer_list<const char*> names) {
    // The result keeps the order of `names`, so an expected list such as {0, 1, 2} also states the
    // order in which those predicates' components come.
    std::vector<unsigned> result;
    for (const char* name : names) result.push_back(graph.componentOf(predicate(name)));
    return result;
}

using Components = std::vector<unsigned>;

// The predicates are registered in the order of their first occurrence, which
// decides the numbering the search starts from.
TEST(DepgraphOrder, ComponentsFollowTheirPositiveDependencies) {
    // A component gets a higher number than those it depends on: o1r depends on nothing and is 0,
    // o1q needs it and is 1, o1p needs o1q and is 2.
    Program chain = test_program::read("o1p :- o1q. o1q :- o1r.");
    DEPGRAPH<ATOM> chainGraph(chain.rules, noConstraints, DG_PREDICATE_LEVEL);
    EXPECT_EQ(components(chainGraph, {"o1r", "o1q", "o1p"}), (Components{0, 1, 2}));

    // Unrelated groups: the one holding the lower predicate numbers comes last.
    Program groups = test_program::read("o2p :- o2q. o2r :- o2s.");
    // Inside each group the body predicate still precedes the head. The later registered group
    // takes 0 and 1 (o2s, o2r), the earlier one 2 and 3 (o2q, o2p).
    DEPGRAPH<ATOM> groupGraph(groups.rules, noConstraints, DG_PREDICATE_LEVEL);
    EXPECT_EQ(components(groupGraph, {"o2s", "o2r", "o2q", "o2p"}), (Components{0, 1, 2, 3}));
}

TEST(DepgraphOrder, SpecialOrderingHonoursNegativeDependencies) {
    // Without special ordering the negative literal gives no order, so o3p counts as unrelated to
    // o3s and, being registered last, gets 0. With DG_SPECIAL_ORDERING o3p has to wait for o3s,
    // which gives o3t 0, o3s 1, o3p 2.
    Program program = test_program::read("o3s :- o3t. o3p :- not o3s.");
    DEPGRAPH<ATOM> plain(program.rules, noConstraints, DG_PREDICATE_LEVEL);
    EXPECT_EQ(components(plain, {"o3p", "o3t", "o3s"}), (Components{0, 1, 2}));
    DEPGRAPH<ATOM> special(program.rules, noConstraints, DG_PREDICATE_LEVEL | DG_SPECIAL_ORDERING);
    EXPECT_EQ(components(special, {"o3t", "o3s", "o3p"}), (Components{0, 1, 2}));
}

TEST(DepgraphOrder, EvenNegativeLoopKeepsTheFirstEnteredDirection) {
    Program program = test_program::read("o4a :- not o4b. o4b :- not o4a.");
    // Under both flag words the loop runs through negation only, so the two predicates stay in
    // separate components and the graph counts as acyclic.
    for (unsigned long flags : {0x1ul, 0x10001ul}) {
        DEPGRAPH<ATOM> graph(program.rules, noConstraints, flags);
        EXPECT_EQ(components(graph, {"o4b", "o4a"}), (Components{0, 1})) << flags;
        EXPECT_FALSE(graph.isCyclic());
    }
    // Here negative edges are part of the adjacency, so the same loop closes into one component.
    // It is unstratified because a negative edge lies inside it, and not disjunctive because
    // neither rule has two head atoms.
    DEPGRAPH<ATOM> withNegations(program.rules, noConstraints,
                                 DG_PREDICATE_LEVEL | DG_NEGATIONS_AND_DISJUNCTIONS);
    ASSERT_EQ(withNegations.componentCount(), 1u);
    EXPECT_FALSE(withNegations.isStratified(0));
    EXPECT_FALSE(withNegations.isDisjunctive(0));
}

TEST(DepgraphNodes, OnlyPredicatesOfRulesAreNodes) {
    // The constraint is passed to the graph along with the rule, which is what shows that n1c gets
    // no node from it, while n1p is a node through its rule.
    Program program = test_program::read("n1p(X) :- n1q(X), <(X, 3). :- n1c, n1p(a).");
    for (unsigned long flags : {0x1ul, 0x101ul}) {
        DEPGRAPH<ATOM> graph(program.rules, program.constraints, flags);
        EXPECT_TRUE(graph.isNode(predicate("n1p")));
        EXPECT_TRUE(graph.isNode(predicate("n1q")));
        EXPECT_TRUE(graph.isNode(predicate("<")));   // a built-in in a body
        EXPECT_FALSE(graph.isNode(predicate(">")));  // an unused built-in: a null entry
        EXPECT_EQ(graph.componentOf(predicate(">")), DEPGRAPH<ATOM>::NO_COMPONENT);
        EXPECT_FALSE(graph.isNode(predicate("n1c")));  // only in a constraint
        EXPECT_EQ(graph.componentOf(predicate("n1c")), DEPGRAPH<ATOM>::NO_COMPONENT);
        // n1p, n1q and < make one component each, as the rule has no recursion.
        EXPECT_EQ(graph.componentCount(), 3u);
    }
}

TEST(DepgraphNodes, FirstOccurrenceRepresentsTheNode) {
    Program program = test_program::read("n2p(a) :- n2q(X, b). n2p(X) :- n2q(X, X).");
    DEPGRAPH<ATOM> graph(program.rules, noConstraints, DG_PREDICATE_LEVEL);
    std::ostringstream text;
    // `nodes()` is indexed by predicate number and holds a pointer to an atom. For n2p that is the
    // head of the first rule, for n2q its body atom, whose variable X prints as _0; the second
    // rule changes neither.
    text << *graph.nodes()[predicate("n2p")] << " " << *graph.nodes()[predicate("n2q")];
    EXPECT_EQ(text.str(), "n2p(a) n2q(_0,b)");
}

TEST(DepgraphNodes, NoRulesNoComponents) {
    // With no rules there is no cycle to find, so the head-cycle properties hold vacuously, and
    // the node table is empty rather than filled with null entries.
    std::vector<TRULE<GATOM, TLITERAL<GATOM>>> none;
    DEPGRAPH<GATOM> graph(none, {}, 0);
    EXPECT_EQ(graph.componentCount(), 0u);
    EXPECT_TRUE(graph.nodes().empty());
    EXPECT_FALSE(graph.isCyclic());
    EXPECT_TRUE(graph.isHCF());
    EXPECT_TRUE(graph.isStronglyHCF());
}

TEST(DepgraphNodes, HeadPairsEnterTheAdjacencyOnlyWithNegationsAndDisjunctions) {
    Program program = test_program::read("n3a v n3b.");
    // A lone disjunctive head gives no body-to-head dependency, so n3a and n3b stay apart in the
    // plain graph.
    DEPGRAPH<ATOM> plain(program.rules, noConstraints, DG_PREDICATE_LEVEL);
    EXPECT_EQ(plain.componentCount(), 2u);
    // The plain graph gets its special edges through this explicit call before the disjunction
    // question. The graph built with DG_NEGATIONS_AND_DISJUNCTIONS below is asked straight after
    // construction.
    plain.computeSpecialEdges();
    EXPECT_FALSE(plain.isDisjunctive(0));  // the head pair crosses components
    DEPGRAPH<ATOM> joined(program.rules, noConstraints, DG_PREDICATE_LEVEL | DG_NEGATIONS_AND_DISJUNCTIONS);
    // The head pair is now an edge that joins both atoms, so it lies inside component 0 and makes
    // that component disjunctive.
    ASSERT_EQ(joined.componentCount(), 1u);
    EXPECT_TRUE(joined.isDisjunctive(0));
}

TEST(DepgraphNodes, HeadInBodyComparesAtomsOrPredicates) {
    Program program = test_program::read(
        "n4p(X) :- n4p(X). n4p(X) :- n4p(Y), n4q(X, Y). n4q(X, Y) :- n4r(X), not n4q(Y, X).");
    // `headInBody` takes the position of a rule in the program. At atom level only rule 0 repeats
    // its head exactly; rule 1 has n4p(X) against n4p(Y), and rule 2 has n4q(X, Y) against n4q(Y,
    // X).
    DEPGRAPH<ATOM> atoms(program.rules, noConstraints, 0);
    EXPECT_TRUE(atoms.headInBody(0));
    EXPECT_FALSE(atoms.headInBody(1));
    EXPECT_FALSE(atoms.headInBody(2));
    // At predicate level the arguments no longer matter, so rules 1 and 2 match as well.
    DEPGRAPH<ATOM> predicates(program.rules, noConstraints, DG_PREDICATE_LEVEL);
    EXPECT_TRUE(predicates.headInBody(1));
    EXPECT_TRUE(predicates.headInBody(2));  // a negative literal counts too
}

// Takes pointers because a component's program refers to rules instead of holding copies.
// Comparing the printed forms checks both which rules are present and their order.
std::vector<std::string> ruleTexts(std::span<const TRULE<ATOM, TLITERAL<ATOM>>* const> rules) {
    std::vector<std::string> result;
    for (const auto* rule : rules) {
        std::ostringstream text;
        text << *rule;
        result.push_back(text.str());
    }
    return result;
}

using Texts = std::vector<std::string>;

TEST(DepgraphPrograms, ExitRulesComeBeforeRecursiveRules) {
    Program program =
        test_program::read("c1p :- c1q, c1p. c1p :- c1q, not c1p. c1p :- c1r. c1q :- c1r. c1p v c1s :- c1r.");
    // Four of the five rules have c1p in the head. Only the one with c1p as a positive body
    // literal is recursive; the other three form the exit part in program order, although the
    // recursive rule is written first.
    DEPGRAPH<ATOM> graph(program.rules, noConstraints, DG_PREDICATE_LEVEL);
    const unsigned p = graph.componentOf(predicate("c1p"));
    const auto& programOfP = graph.componentPrograms(p);
    EXPECT_EQ(ruleTexts(programOfP.exitRules()),
              (Texts{"c1p :- c1q, not c1p.", "c1p :- c1r.", "c1p v c1s :- c1r."}));
    EXPECT_EQ(ruleTexts(programOfP.recursiveRules()), (Texts{"c1p :- c1q, c1p."}));
    EXPECT_TRUE(graph.selfRecursive(p));
    // The disjunctive rule stands in the program of each of its head components.
    EXPECT_EQ(ruleTexts(graph.componentPrograms(graph.componentOf(predicate("c1s"))).rules()),
              (Texts{"c1p v c1s :- c1r."}));
}

TEST(DepgraphPrograms, NegationMarksSelfRecursionWithoutMakingTheRuleRecursive) {
    Program program = test_program::read("c2p :- c2q, not c2p.");
    DEPGRAPH<ATOM> graph(program.rules, noConstraints, DG_PREDICATE_LEVEL);
    const unsigned p = graph.componentOf(predicate("c2p"));
    // `split()` is where the exit rules end and the recursive ones begin. The value 1 for a single
    // rule means that the rule is an exit rule, even though its head predicate is negated in its
    // own body.
    EXPECT_EQ(graph.componentPrograms(p).split(), 1u);
    EXPECT_TRUE(graph.isCyclic(p));
    // The loop through `not c2p` makes the component cyclic. It leaves head-cycle freeness intact
    // but breaks the strong form, which also takes negation into account.
    EXPECT_TRUE(graph.isHCF());
    EXPECT_FALSE(graph.isStronglyHCF());
}

// c3p :- 0 <= #count{X : c3q(X)}, with c3q depending on c3p: the aggregate stands
// for c3q, so both share a component, but it never makes its rule recursive.
TEST(DepgraphPrograms, AggregateLiteralIsItsAuxiliaryAtomButNeverRecursive) {
    Program program = test_program::read("c3q(X) :- c3p, c3r(X).");
    // The second rule is assembled by hand: a count over the terms X for which c3q(X) holds, with
    // X as variable 0.
    AGGREGATEPRED pred{AGGREGATE_COUNT, {TERM::variable(0)}, {}};
    std::vector<TERM> x{TERM::variable(0)};
    pred.conjunction.add(TLITERAL<ATOM>(ATOM("c3q", x, PREDICATE_NAMES::IDB_PREDICATE)));
    auto aggregate = std::make_unique<AGGREGATEATOM>(makeAggregateFunction(pred), TERM::integer(0), true,
                                                     TERM::integer(5), true);
    auto body = std::make_unique<TCONJUNCTION<TLITERAL<ATOM>>>();
    body->add(TLITERAL<ATOM>(ATOM("#count", std::move(aggregate))));
    TDISJUNCTION<ATOM> head;
    head.push_back(ATOM("c3p", {}, PREDICATE_NAMES::IDB_PREDICATE));
    // The rule must be appended before the graph is built, because the graph keeps pointers into
    // `program.rules` and growing the vector could move its elements.
    program.rules.emplace_back(std::move(head), std::move(body));

    DEPGRAPH<ATOM> graph(program.rules, noConstraints, DG_PREDICATE_LEVEL);
    const unsigned c = graph.componentOf(predicate("c3p"));
    // c3q needs c3p through the parsed rule, and c3p needs c3q through the aggregate, which closes
    // the cycle. #count itself gets no node at predicate level.
    EXPECT_EQ(graph.componentOf(predicate("c3q")), c);
    EXPECT_FALSE(graph.isNode(predicate("#count")));
    // The component holds both rules. The parsed one is recursive through c3p, so the exit part
    // consists of the hand-built rule alone, although it is second in the program.
    EXPECT_EQ(graph.componentPrograms(c).split(), 1u);
    EXPECT_EQ(graph.componentPrograms(c).exitRules()[0], &program.rules[1]);
}

TEST(DepgraphPrograms, ConstraintsGoToTheirHighestComponent) {
    Program program = test_program::read(
        "k1p :- k1q. k1q :- k1r. :- k1p, k1r. :- k1q, k1none. :- not k1none. :- k1r, not k1none.");
    // The components are k1r 0, k1q 1 and k1p 2, so `:- k1p, k1r` is filed under k1p, the higher
    // of its two.
    DEPGRAPH<ATOM> graph(program.rules, program.constraints, DG_PREDICATE_LEVEL);
    ASSERT_EQ(graph.componentCount(), 3u);
    EXPECT_EQ(test_program::lines(graph.componentConstraints(graph.componentOf(predicate("k1p")))),
              ":- k1p, k1r.\n");
    // No rule mentions k1none. Negated, it is passed over and the constraint goes by k1r. Used
    // positively, as in `:- k1q, k1none`, it keeps the constraint out of k1q's list, and `:- not
    // k1none` has no component to go to.
    EXPECT_EQ(test_program::lines(graph.componentConstraints(graph.componentOf(predicate("k1r")))),
              ":- k1r, not k1none.\n");
    EXPECT_TRUE(graph.componentConstraints(graph.componentOf(predicate("k1q"))).empty());

    // With DG_NO_COMPONENT_CONSTRAINTS the same constraints are passed in, but each component's
    // list stays empty.
    DEPGRAPH<ATOM> without(program.rules, program.constraints,
                           DG_PREDICATE_LEVEL | DG_NO_COMPONENT_CONSTRAINTS);
    for (unsigned k = 0; k < without.componentCount(); ++k)
        EXPECT_TRUE(without.componentConstraints(k).empty());
}

TEST(DepgraphProperties, HeadCycleFreenessTable) {
    // In h1 the cycle runs through h1p and h1r only, so the head pair is not in one cycle. In h2
    // the extra rule brings h2q into it, and both heads share a cycle, which breaks both
    // properties. In h3 only the strong form fails, because of the self-negation. h4 has no cycle
    // at all.
    const struct {
        const char* program;
        bool cyclic, hcf, stronglyHcf;
    } cases[] = {
        {"h1p v h1q :- h1r. h1r :- h1p.", true, true, true},
        {"h2p v h2q :- h2r. h2r :- h2p. h2r :- h2q.", true, false, false},
        {"h3p :- not h3p.", true, true, false},
        {"h4p v h4q. h4r :- h4p.", false, true, true},
    };
    for (const auto& c : cases) {
        Program program = test_program::read(c.program);
        auto groundOrNot = [&](auto& graph) {
            EXPECT_EQ(graph.isCyclic(), c.cyclic) << c.program;
            EXPECT_EQ(graph.isHCF(), c.hcf) << c.program;
            EXPECT_EQ(graph.isStronglyHCF(), c.stronglyHcf) << c.program;
        };
        DEPGRAPH<ATOM> graph(program.rules, noConstraints, DG_PREDICATE_LEVEL);
        groundOrNot(graph);
        // The answers are cached: a second question gives the same.
        groundOrNot(graph);
    }
}

// With negative and head-to-head edges in the graph (as the report and the
// planning front-end build it): stratification and disjunction per component,
// asked of the component of the first predicate named.
TEST(DepgraphProperties, StratificationAndDisjunctionTable) {
    // A component is unstratified when a negative edge has both ends in it. In t2 that edge
    // crosses from t2b to t2a, so t2a stays stratified. In t6 the head pair joins t6a and t6b, and
    // t6c closes the loop through `not t6a`, so one component is both unstratified and
    // disjunctive.
    const struct {
        const char* program;
        const char* predicate;
        bool stratified, disjunctive;
    } cases[] = {
        {"t1a :- not t1b. t1b :- not t1a.", "t1a", false, false},
        {"t2a :- not t2b. t2b :- t2c.", "t2a", true, false},
        {"t3p :- not t3p.", "t3p", false, false},
        {"t4a v t4b. t4c :- not t4a.", "t4a", true, true},
        {"t5a v t5b. t5c :- not t5a.", "t5c", true, false},
        {"t6a v t6b :- t6c. t6c :- not t6a.", "t6c", false, true},
    };
    for (const auto& c : cases) {
        Program program = test_program::read(c.program);
        DEPGRAPH<ATOM> graph(program.rules, noConstraints,
                             DG_PREDICATE_LEVEL | DG_NEGATIONS_AND_DISJUNCTIONS);
        const unsigned k = graph.componentOf(predicate(c.predicate));
        EXPECT_EQ(graph.isStratified(k), c.stratified) << c.program;
        EXPECT_EQ(graph.isDisjunctive(k), c.disjunctive) << c.program;
    }
}

TEST(DepgraphProperties, GroundGraphHasOneNodePerAtom) {
    Program program = test_program::read("g1p(1) v g1p(2) :- g1q(1). g1q(1) :- g1p(2). g1q(2) :- g1p(1).");
    test_program::GroundProgram groundProgram = test_program::ground(program);
    DEPGRAPH<GATOM> graph(groundProgram.rules, groundProgram.constraints, 0);
    // At level 0 a node number is the ground-atom index, obtained here by making a GATOM from each
    // head atom.
    const unsigned p1 = GATOM(program.rules[0].head->at(0)).getIndex();
    const unsigned p2 = GATOM(program.rules[0].head->at(1)).getIndex();
    const unsigned q1 = GATOM(program.rules[1].head->at(0)).getIndex();
    // p(2) needs q(1) and q(1) needs p(2), so they share a component. p(1) needs q(1), but only
    // q(2) needs p(1), so p(1) stays outside.
    EXPECT_EQ(graph.componentOf(p2), graph.componentOf(q1));
    EXPECT_NE(graph.componentOf(p1), graph.componentOf(q1));
    EXPECT_TRUE(graph.isHCF());  // the head pair p(1), p(2) crosses components
    const unsigned c = graph.componentOf(q1);
    EXPECT_TRUE(graph.isCyclic(c));
    // The disjunctive rule counts through p(2) and the second rule through q(1). The third rule's
    // head q(2) lies elsewhere.
    EXPECT_EQ(graph.componentPrograms(c).size(), 2u);  // the rules with a head atom in it
}

TEST(DepgraphProperties, GroundAggregateDependsOnItsSetElements) {
    std::vector<TERM> a{TERM("ga_a")}, b{TERM("ga_b")};
    const GATOM qa(ATOM("ga_q", a, PREDICATE_NAMES::IDB_PREDICATE));
    const GATOM qb(ATOM("ga_q", b, PREDICATE_NAMES::IDB_PREDICATE));
    AGGREGATEPRED pred{AGGREGATE_COUNT, {TERM::variable(0)}, {}};
    std::vector<TERM> x{TERM::variable(0)};
    pred.conjunction.add(TLITERAL<ATOM>(ATOM("ga_q", x, PREDICATE_NAMES::IDB_PREDICATE)));
    auto function = makeAggregateFunction(pred);
    // The set elements are entered by hand, each as the counted term with the ground atom that
    // supplies it. This happens before `function` is moved into the aggregate atom below.
    function->groundSet->insert({TERM("ga_a"), qa});
    function->groundSet->insert({TERM("ga_b"), qb});
    const GATOM count(ATOM("#count", std::make_unique<AGGREGATEATOM>(std::move(function), TERM::integer(1),
                                                                     true, TERM::integer(2), true)));
    const GATOM p(ATOM("ga_p", {}, PREDICATE_NAMES::IDB_PREDICATE));

    std::vector<TRULE<GATOM, TLITERAL<GATOM>>> rules;
    auto body = std::make_unique<TCONJUNCTION<TLITERAL<GATOM>>>();
    body->add(TLITERAL<GATOM>(count));
    rules.emplace_back(TDISJUNCTION<GATOM>{p}, std::move(body));
    DEPGRAPH<GATOM> graph(rules, {}, 0);
    // ga_q(ga_a) occurs in no rule body directly; it becomes a node through the aggregate's ground
    // set.
    ASSERT_TRUE(graph.isNode(qa.getIndex()));
    EXPECT_EQ(graph.nodes()[qa.getIndex()]->getIndex(), qa.getIndex());
    // Successors are the nodes that depend on a node: the set element leads to the aggregate atom
    // and not directly to ga_p.
    EXPECT_EQ(
        std::vector<unsigned>(graph.successors(qb.getIndex()).begin(), graph.successors(qb.getIndex()).end()),
        std::vector<unsigned>{count.getIndex()});
    // At ground level the aggregate atom is a node of its own, ordered strictly after its set
    // elements and before the head that uses it.
    EXPECT_LT(graph.componentOf(qa.getIndex()), graph.componentOf(count.getIndex()));
    EXPECT_LT(graph.componentOf(count.getIndex()), graph.componentOf(p.getIndex()));
    EXPECT_EQ(graph.componentPrograms(graph.componentOf(p.getIndex())).split(), 1u);
}

TEST(DepgraphReport, ComponentBlocks) {
    Program program = test_program::read("r1p v r1q :- r1r. r1r :- r1p. :- r1q, not r1r.");
    std::ostringstream withNegations, plain;
    // Two graphs over one program show the two report forms. The capture has to enclose both
    // `debug` calls, and the captured text is dropped, since the checks concern the streams only.
    testing::internal::CaptureStdout();  // the edge-count matrices
    DEPGRAPH<ATOM>(program.rules, program.constraints, 0x11).debug(withNegations);
    DEPGRAPH<ATOM>(program.rules, program.constraints, 0x10001).debug(plain);
    testing::internal::GetCapturedStdout();
    const std::string n = withNegations.str();
    // The head pair pulls r1q into the component of r1p and r1r, so a single block lists both
    // rules and the constraint. It stays stratified because `not r1r` occurs only in the
    // constraint, which adds no edge.
    EXPECT_NE(n.find("COMPONENT 1:  stratified  disjunctive\n   { r1p , r1q , r1r }\n"
                     "   r1p v r1q :- r1r.\n   r1r :- r1p.\n   :- r1q, not r1r.\n"),
              std::string::npos)
        << n;
    EXPECT_EQ(n.find("isCyclic"), std::string::npos);
    const std::string p = plain.str();
    EXPECT_NE(
        p.find("DEPGRAPH::isCyclic() : true\nDEPGRAPH::isHCF() : true\nDEPGRAPH::isStronglyHCF() : true\n"),
        std::string::npos)
        << p;
    // Printed component numbers start at 1, one above those of `componentOf`. Without the head
    // edge r1q is a component of its own; the disjunctive rule appears there because r1q is one of
    // its heads, and the constraint because this is its highest component.
    EXPECT_NE(p.find("COMPONENT 2:  hcf  strongly hcf  acyclic\n   { r1q }\n   r1p v r1q :- r1r.\n"
                     "   :- r1q, not r1r.\n"),
              std::string::npos)
        << p;
    EXPECT_NE(p.find("COMPONENT 1:  hcf  strongly hcf  cyclic\n   { r1p , r1r }\n"), std::string::npos) << p;
}

}  // namespace
