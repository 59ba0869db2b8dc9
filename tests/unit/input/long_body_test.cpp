
#include "input_fixture.h"

namespace {

using LongBodyTest = InputTest;

std::string numberedLiterals(const char* prefix, unsigned from, unsigned to) {
    std::string text;
    for (unsigned i = from; i < to; ++i) text += prefix + std::to_string(i) + ", ";
    return text;
}

// Repeated literals are dropped wherever they stand in a long body.
TEST_F(LongBodyTest, EachLiteralIsKeptOnce) {
    EXPECT_EQ(parse(":- " + numberedLiterals("lb", 0, 40) + "lb3, not lb5, lb39, not lb5, lb0.\n"), "");
    ASSERT_EQ(Constraints.size(), 1u);
    const auto& body = Constraints[0].getBody();
    EXPECT_EQ(body.size(), 41u);
    EXPECT_EQ(text(body[39]), "lb39");
    EXPECT_EQ(text(body[40]), "not lb5");
}

// A body of 100000 literals is read and checked (a scan of the body for every
// literal added, and for every variable checked, once took minutes here).
TEST_F(LongBodyTest, LongBodyIsReadAndChecked) {
    const std::string constraint = ":- " + numberedLiterals("X != lc", 0, 100000) + "lp(X).\n";
    EXPECT_EQ(parse(constraint), "");
    ASSERT_EQ(Constraints.size(), 1u);
    EXPECT_EQ(Constraints[0].getBody().size(), 100001u);
}

}  // namespace
