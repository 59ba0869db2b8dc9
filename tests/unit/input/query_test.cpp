/*
 * Stores a query with parse() and then runs processQuery, which turns it into constraints, a rule,
 * or both, depending on the reasoning mode in frontend. Parsing must come first, since
 * processQuery works on the stored query. Unsupported combinations make it return false with a
 * message on standard error. Constraints made from a query carry the fromQuery mark.
 */
#include "input_fixture.h"

namespace {

constexpr int kBrave = 1;
constexpr int kCautious = 2;

class QueryTest : public InputTest {
  protected:
    // Runs processQuery under a reasoning mode; returns its standard error.
    std::string process(int mode, bool expectedResult) {
        frontend = mode;
        testing::internal::CaptureStderr();
        EXPECT_EQ(processQuery(), expectedResult);
        return testing::internal::GetCapturedStderr();
    }
    // Gives one digit per constraint, so "11" means two constraints, both made from the query.
    static std::string queryConstraintMarks() {
        std::string marks;
        for (const auto& constraint : Constraints) marks += std::to_string(constraint.fromQuery);
        return marks;
    }
};

TEST_F(QueryTest, BraveAndCautiousReasoningNeedAQuery) {
    EXPECT_EQ(process(0, true), "");
    EXPECT_EQ(process(kBrave, false), "No query supplied. Cannot continue.\n");
    EXPECT_EQ(process(kCautious, false), "No query supplied. Cannot continue.\n");
}

TEST_F(QueryTest, GroundQueryUnderBraveReasoningFlipsEachLiteralIntoAConstraint) {
    parse("qa, not qb?\n");
    EXPECT_EQ(process(kBrave, true), "");
    // Each constraint discards the answer sets in which its literal fails, so those left satisfy
    // the whole query.
    EXPECT_EQ(lines(Constraints), ":- not qa.\n:- qb.\n");
    EXPECT_EQ(queryConstraintMarks(), "11");
    EXPECT_TRUE(Rules.empty());
    EXPECT_EQ(queryIsGround, 1);
}

TEST_F(QueryTest, GroundQueryUnderCautiousReasoningIsOneConstraint) {
    parse("qa, not qb?\n");
    EXPECT_EQ(process(kCautious, true), "");
    // Here the answer sets satisfying the query are discarded, so one that is left is a
    // counterexample.
    EXPECT_EQ(lines(Constraints), ":- qa, not qb.\n");
    EXPECT_EQ(queryConstraintMarks(), "1");
}

TEST_F(QueryTest, NonGroundQueryBecomesTheQueryRule) {
    parse("qp(X), qa, qp(Y)?\n");
    EXPECT_EQ(process(kBrave, true), "");
    EXPECT_EQ(lines(Constraints), ":- not qa.\n");
    // The ground literal qa yields a constraint and still stays in the rule's body; X and Y become
    // the head's arguments.
    EXPECT_EQ(lines(Rules), "#query(_0,_1) :- qp(_0), qa, qp(_1).\n");
    EXPECT_EQ(queryIsGround, 0);
    EXPECT_EQ(PredicateNames.getType(Rules[0].head->front().getPredicate()), PREDICATE_NAMES::IDB_PREDICATE);
}

TEST_F(QueryTest, CautiousQueryRuleTakesAnonymousVariablesAsArguments) {
    parse("qr(X, _)?\n");
    EXPECT_EQ(process(kCautious, true), "");
    EXPECT_TRUE(Constraints.empty());
    // The underscore is numbered like a named variable and so reaches the head.
    EXPECT_EQ(lines(Rules), "#query(_0,_1) :- qr(_0,_1).\n");
}

TEST_F(QueryTest, NonGroundQueryNeedsBraveOrCautiousReasoning) {
    parse("qp(X)?\n");
    EXPECT_EQ(process(0, false),
              "Non-ground queries are only supported with brave and cautious reasoning.\n");
}

TEST_F(QueryTest, LaterQueryReplacesTheEarlierOneWithANotice) {
    testing::internal::CaptureStdout();
    parse("qa? qp(X), not qb? qa.\n");
    // The notice goes to standard output, unlike the errors of processQuery.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Query qp(_0), not qb replaces qa.\n");
    ASSERT_TRUE(query);
    EXPECT_EQ(text(*query->begin()), "qp(_0)");
    EXPECT_EQ(facts(EDB), "qa ");
}

}  // namespace
