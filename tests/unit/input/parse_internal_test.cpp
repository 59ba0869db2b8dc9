/*
 * Exercises parseInternal, which reads generated text from a string stream, empties the stream and
 * returns 1 if the call added no errors, otherwise 0. Statements accumulate in the global EDB and
 * Rules over several calls within a test, while messages go to standard error. The flag
 * internalParserInvocation, set to 1 by the fixture, decides the message prefix and whether "$"
 * may start an identifier.
 */
#include "input_fixture.h"

namespace {

using ParseInternalTest = InputTest;

TEST_F(ParseInternalTest, MessagesCarryTheInternalPrefixWhateverVerboseSays) {
    verbose = 1;
    // X is not bound by the body, so the rule is dropped and counted as one error.
    EXPECT_EQ(parse("unsafeHead(X) :- stored.\n"), "Internal parser invocation: Rule is not safe.\n");
    EXPECT_TRUE(Rules.empty());
    EXPECT_EQ(parserErrors, 1);
}

TEST_F(ParseInternalTest, ResultTellsWhetherErrorsWereAddedAndTheStreamIsEmptied) {
    std::ostringstream stream;
    EXPECT_EQ(parseInternal(stream), 1);  // nothing to parse

    stream << "gen(a).\n";
    EXPECT_EQ(parseInternal(stream), 1);
    EXPECT_EQ(stream.str(), "");
    stream << "gen(b).\n";
    EXPECT_EQ(parseInternal(stream), 1);
    EXPECT_EQ(facts(EDB), "gen(a) gen(b) ");  // the first text was not parsed again

    stream << "unsafeHead(X) :- stored.\n";
    testing::internal::CaptureStderr();
    EXPECT_EQ(parseInternal(stream), 0);
    testing::internal::GetCapturedStderr();
}

TEST_F(ParseInternalTest, DollarIdentifiersAreAcceptedOnlyInGeneratedText) {
    EXPECT_EQ(parse("gen($x). copy(T$1) :- gen(T$1).\n"), "");
    EXPECT_EQ(facts(EDB), "gen($x) ");
    EXPECT_EQ(lines(Rules), "copy(_0) :- gen(_0).\n");

    // The entry stays the same; clearing this flag is enough to have "$" refused.
    internalParserInvocation = 0;
    lineNumber = 3;
    currentFileName = "";
    // One bad identifier gives two messages, the second because the statement then no longer
    // parses.
    EXPECT_EQ(parse("gen($y).\n"), "line 3: identifier starts with '$'.\nline 3: syntax error.\n");
}

TEST_F(ParseInternalTest, StatementAfterASyntaxErrorNumbersItsVariablesAfresh) {
    EXPECT_EQ(parse("gen(X) oops copy(Y) :- gen(Y).\n"), "Internal parser invocation: syntax error.\n");
    // Y is _0, not _1, although X of the abandoned statement was numbered before it.
    EXPECT_EQ(lines(Rules), "copy(_0) :- gen(_0).\n");
}

TEST_F(ParseInternalTest, StacksGrowPastTheirFirst200EntriesUpTo10000) {
    // Every "-" in front of a term is one more stack entry and one reported error.
    EXPECT_EQ(parse("gen(" + std::string(3000, '-') + "a). after.\n").size(),
              3000 * std::string("Internal parser invocation: Cannot use true negation for terms.\n").size());
    EXPECT_EQ(parserErrors, 3000);
    EXPECT_EQ(facts(EDB), "gen(a) after ");
}

TEST_F(ParseInternalTest, FullStackIsReportedCountedAndEndsTheParse) {
    testing::internal::CaptureStderr();
    std::ostringstream stream;
    stream << "gen(" << std::string(20000, '-') << "a). after.\n";
    const int result = parseInternal(stream);
    // The stream is parsed directly because parse() would drop the result.
    const std::string messages = testing::internal::GetCapturedStderr();
    EXPECT_EQ(result, 0);
    // With 20000 signs the limit is hit before a single negation error is reported.
    EXPECT_EQ(messages, "Internal parser invocation: parser stack overflow.\n");
    EXPECT_FALSE(EDB.contains(ATOM("after", {}, PREDICATE_NAMES::UNCLASSIFIED)));
}

}  // namespace
