/*
 * Parses object definitions and checks how their statements are spread over Objects, the global
 * EDB, Rules and Constraints, and which inherited atoms get marked as overridden. Index 0 is the
 * default object, so the first definition read is Objects[1] and parents are stored as such
 * indexes. Marks are left on the ancestor that defines the atom, not on the child whose complement
 * causes them. The expected indexes rely on the fixture resetting the program before each test.
 */
#include "input_fixture.h"

namespace {

class ObjectsTest : public InputTest {
  protected:
    static std::string overridden(unsigned object) {
        std::string result;
        for (const ATOM& atom : Objects[object].overridden) result += text(atom) + " ";
        return result;
    }
};

TEST_F(ObjectsTest, DefinitionsGetRecordsWithTheirParentsFactsAndRules) {
    EXPECT_EQ(parse("animal { legs(4). moves :- legs(4). :- flat. }\n"
                    "bird : animal { flies. }\n"
                    "plain.\n"),
              "");
    ASSERT_EQ(Objects.size(), 3u);
    EXPECT_EQ(text(Objects[1].id), "animal");
    // Without a parent list this is unset, unlike the empty list left when the named parent is
    // unknown.
    EXPECT_FALSE(Objects[1].parents);
    EXPECT_EQ(facts(Objects[1].facts), "legs(4) ");
    EXPECT_EQ(lines(Objects[1].rules), "moves :- legs(4).\n");
    EXPECT_EQ(text(Objects[2].id), "bird");
    EXPECT_EQ(Objects[2].parents, std::vector<unsigned>{1});
    EXPECT_EQ(facts(Objects[2].facts), "flies ");
    // Constraints are global; after "}" the default object receives again.
    EXPECT_EQ(lines(Constraints), ":- flat.\n");
    EXPECT_EQ(facts(EDB), "plain ");
    EXPECT_EQ(currentObject, 0);
}

TEST_F(ObjectsTest, ComplementDefinedInAChildOverridesEveryAncestorDefinition) {
    parse(
        "top { fly(x). }\n"
        "mid : top { fly(y) :- top. }\n"
        "low : mid { -fly(x). -fly(y). -fly(z). }\n");
    // The mark for fly(x) passes through mid up to top; fly(y) counts although it is a rule head,
    // and -fly(z) finds no definition.
    EXPECT_EQ(overridden(1), "fly(x) ");
    EXPECT_EQ(overridden(2), "fly(y) ");
    EXPECT_EQ(overridden(3), "");
}

TEST_F(ObjectsTest, MarkingReachesEveryAncestorThatDefinesTheAtom) {
    // "one" marks s(a) in "first" before "both" is read; "second" and "base",
    // behind parents that already have the atom marked, are marked all the same.
    parse(
        "base { s(a). }\nfirst : base { s(a). }\nsecond : base { s(a). }\n"
        "one : first { -s(a). }\n"
        "both : first, second { -s(a). }\n");
    EXPECT_EQ(overridden(1), "s(a) ");
    EXPECT_EQ(overridden(2), "s(a) ");
    EXPECT_EQ(overridden(3), "s(a) ");
}

TEST_F(ObjectsTest, DefinitionsSharingAnInstanceWithTheComplementAreMarked) {
    // Variables of parent and child are apart; a repeated variable must match itself.
    parse(
        "bird { can(X, fly) :- winged(X). can(Y, Y) :- self(Y). can(tweety, swim). can(sam, swim). }\n"
        "penguin : bird { -can(tweety, Z) :- stub(Z). }\n");
    // can(X, fly) matches with Z = fly and can(Y, Y) with Z = tweety; can(sam, swim) differs in
    // its first argument.
    EXPECT_EQ(overridden(1), "can(_0,_0) can(_0,fly) can(tweety,swim) ");
}

TEST_F(ObjectsTest, FactAfterARuleOfItsPredicateStaysWithItsObject) {
    parse(
        "bird { hops(X) :- small(X). hops(tweety). }\n"
        "penguin : bird { -hops(tweety). }\n");
    // Since hops already has a rule, the fact is stored as a bodiless rule, in the object's own
    // rules and not in the global ones.
    EXPECT_EQ(lines(Objects[1].rules), "hops(_0) :- small(_0).\nhops(tweety).\n");
    EXPECT_TRUE(Rules.empty());
    EXPECT_EQ(overridden(1), "hops(_0) hops(tweety) ");
}

TEST_F(ObjectsTest, UnknownParentIsReportedAndTheObjectMadeWithoutIt) {
    // Turning the internal mode off makes messages start with the line number set here.
    internalParserInvocation = 0;
    currentFileName = "";
    lineNumber = 1;
    EXPECT_EQ(parse("child : nobody { c. }\n"), "line 1: Undefined object identifier.\n");
    ASSERT_EQ(Objects.size(), 2u);
    EXPECT_EQ(Objects[1].parents, std::vector<unsigned>{});
    EXPECT_EQ(facts(Objects[1].facts), "c ");
}

TEST_F(ObjectsTest, StrictRulesGoToTheDefaultObjectAndAreFlagged) {
    parse("holder { inner. outer :- inner! }\n");
    // Ending in "!" instead of "." is what sends the rule out of holder.
    EXPECT_EQ(lines(Rules), "outer :- inner.\n");
    EXPECT_EQ(facts(Objects[1].facts), "inner ");
    EXPECT_TRUE(Objects[1].rules.empty());
    EXPECT_EQ(strictRulesUsed, 1);
}

TEST_F(ObjectsTest, ErrorInsideADefinitionLeavesTheRestInTheDefaultObject) {
    EXPECT_EQ(parse("broken { kept. lost lost. } later.\n"), "Internal parser invocation: syntax error.\n");
    // What was stored before the error stays in the object, and the leftover "}" adds no second
    // message.
    EXPECT_EQ(facts(Objects[1].facts), "kept ");
    EXPECT_EQ(facts(EDB), "lost later ");
}

}  // namespace
