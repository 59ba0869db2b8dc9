#include "input/atom_unification.h"

#include "input_fixture.h"

namespace {

class AtomUnificationTest : public InputTest {
  protected:
    // The head atom of a one-rule program.
    static ATOM headOf(const std::string& rule) {
        parse(rule);
        EXPECT_EQ(Rules.size(), 1u) << rule;
        ATOM head = Rules.back().head->front();
        Rules.clear();
        return head;
    }
};

TEST_F(AtomUnificationTest, AtomsUnifyWhenSomeValuesMakeThemEqual) {
    struct Row {
        const char* a;
        const char* b;
        bool unify;
    };
    // Rules over u/2 and t/3, with bodies that bind their variables.
    const Row rows[] = {
        {"u(a, b) :- g.", "u(a, b) :- g.", true},
        {"u(a, b) :- g.", "u(a, c) :- g.", false},
        {"u(X, b) :- v(X).", "u(a, X) :- v(X).", true},  // same number, different statements
        {"u(X, X) :- v(X).", "u(a, b) :- g.", false},    // X cannot be both a and b
        {"u(X, X) :- v(X).", "u(Y, b) :- v(Y).", true},
        {"u(X, Y) :- v(X), v(Y).", "u(Z, Z) :- v(Z).", true},
        {"u(X, 1) :- v(X).", "u(Y, Y) :- v(Y).", true},
        // X = Y, then X = b, then Y = a.
        {"t(X, X, a) :- v(X).", "t(Y, b, Y) :- v(Y).", false},
        {"t(X, X, a) :- v(X).", "t(Y, a, Y) :- v(Y).", true},
    };
    for (const Row& row : rows) {
        const ATOM a = headOf(row.a), b = headOf(row.b);
        EXPECT_EQ(atomsUnify(a, b), row.unify) << row.a << " ~ " << row.b;
        EXPECT_EQ(atomsUnify(b, a), row.unify) << row.b << " ~ " << row.a;
    }
}

TEST_F(AtomUnificationTest, OtherPredicatesNeverUnify) {
    EXPECT_FALSE(atomsUnify(headOf("u(X, Y) :- v(X), v(Y)."), headOf("-u(X, Y) :- v(X), v(Y).")));
}

}  // namespace
