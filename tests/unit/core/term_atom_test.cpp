/*
 * Exercises terms and atoms: how they are ordered, hashed, copied and instantiated, and how
 * building an atom registers its predicate. Registration goes to the global PredicateNames, so
 * predicate indices, arities and TYPEs persist from one test to the next, and a test that expects
 * a certain order has to build its terms and atoms in that order. A conflicting arity or TYPE ends
 * the process, so those cases run as exit tests in a child process. The argument tests cover both
 * ways of storing arguments, inside the atom and in a separate block.
 */
#include <gtest/gtest.h>

#include <unordered_set>

#include "core/exit_routines.h"
#include "core/globals.h"

namespace {

std::vector<TERM> terms(std::initializer_list<TERM> list) { return std::vector<TERM>(list); }
// std::span has no operator==, so views are turned into vectors before they are compared.
std::vector<TERM> terms(std::span<const TERM> view) { return std::vector<TERM>(view.begin(), view.end()); }

// Arguments a1, a2, ... an as constants.
std::vector<TERM> constants(unsigned n) {
    std::vector<TERM> result;
    for (unsigned i = 1; i <= n; ++i) result.push_back(TERM::constant("ta_a" + std::to_string(i)));
    return result;
}

// Atom comparisons are checked by sign only; this maps any result to -1, 0 or 1, for example -17
// to 0 - 1 = -1.
int sign(int x) { return (x > 0) - (x < 0); }

TEST(Term, Order) {
    // Constants are ordered by interning order, not by spelling.
    TERM earlier("ta_z_interned_first");
    // Must stay after the declaration of `earlier`: constructing a constant interns it, and the
    // case below expects the smaller index for the name that sorts last by spelling.
    TERM later("ta_a_interned_second");
    const struct {
        TERM a, b;
        int expected;
    } cases[] = {
        {TERM::variable(3), TERM::variable(7), -1},
        {TERM::variable(9), TERM("ta_x"), -1},  // kind decides first
        {TERM("ta_x"), TERM::integer(-100), -1},
        {TERM::integer(-5), TERM::integer(7), -1},  // by value, not by index
        {TERM::integer(INT_MAX), TERM::integer(INT_MIN), 1},
        {TERM::integer(7), TERM::integer(7), 0},
        {earlier, later, -1},
        {TERM(TERM::NULLCONST, 0), TERM(TERM::NULLCONST, 4), 0},
        {TERM::integer(0), TERM(TERM::NULLCONST, 0), -1},
    };
    // Each pair is compared both ways round, and a result of 0 has to agree with == and with the
    // hash. The NULLCONST terms with index 0 and 4 are equal, so their hash must not depend on the
    // index.
    for (const auto& c : cases) {
        EXPECT_EQ(compareTerms(c.a, c.b), c.expected) << c.a.kind << "/" << c.a.index;
        EXPECT_EQ(compareTerms(c.b, c.a), -c.expected);
        EXPECT_EQ(c.a == c.b, c.expected == 0);
        if (c.expected == 0) {
            EXPECT_EQ(TERM_hasher()(c.a), TERM_hasher()(c.b));
        }
    }
}

TEST(Term, Contains) {
    std::vector<TERM> list = terms({TERM::variable(1), TERM::integer(4)});
    EXPECT_TRUE(contains(list, TERM::integer(4)));
    // The index alone is not enough: variable 4 is not integer 4.
    EXPECT_FALSE(contains(list, TERM::variable(4)));
}

TEST(Atom, RegistersPredicateWithArityAndType) {
    std::vector<TERM> args = terms({TERM("ta_a")});
    ATOM atom("ta_reg", args, PREDICATE_NAMES::EDB_PREDICATE);
    EXPECT_STREQ(atom.getName(), "ta_reg");
    EXPECT_EQ(atom.getArity(), 1u);
    EXPECT_EQ(PredicateNames.getArity(atom.getPredicate()), 1u);
    EXPECT_EQ(atom.getType(), PREDICATE_NAMES::EDB_PREDICATE);
    // UNCLASSIFIED never fails on TYPE.
    ATOM again("ta_reg", args, PREDICATE_NAMES::UNCLASSIFIED);
    EXPECT_EQ(again.getPredicate(), atom.getPredicate());
    EXPECT_EQ(atom, again);
}

TEST(Atom, ArityClashEndsTheRunWithStatus1) {
    std::vector<TERM> two = terms({TERM("ta_a"), TERM("ta_b")});
    std::vector<TERM> one = terms({TERM("ta_a")});
    // Puts arity 2 on record, without which the next atom would simply register arity 1. The exit
    // happens in the child process, so this test goes on afterwards.
    ATOM first("ta_clash", two, PREDICATE_NAMES::UNCLASSIFIED);
    EXPECT_EXIT(ATOM("ta_clash", one, PREDICATE_NAMES::UNCLASSIFIED), testing::ExitedWithCode(1),
                "^ta_clash, first used with arity 2, now seen with arity 1\\.\n$");
}

TEST(Atom, TypeClashIsAnInternalError) {
    ATOM first("ta_typeclash", {}, PREDICATE_NAMES::EDB_PREDICATE);
    // Both atoms have arity 0, so the conflicting TYPE is the only possible cause of the exit.
    EXPECT_EXIT(ATOM("ta_typeclash", {}, PREDICATE_NAMES::BUILTIN_PREDICATE), testing::ExitedWithCode(99),
                "ATOM constructor");
}

TEST(Atom, LookupOnlyAcceptsAnyRegisteredPredicate) {
    std::vector<TERM> two = terms({TERM("ta_a"), TERM("ta_b")});
    ATOM first("ta_lookup", two, PREDICATE_NAMES::IDB_PREDICATE);
    // Built without arguments although the predicate is on record with arity 2. Under UNCLASSIFIED
    // that would end the run; LOOKUP_ONLY accepts it and reports the recorded TYPE.
    ATOM lookup("ta_lookup", {}, PREDICATE_NAMES::LOOKUP_ONLY);
    EXPECT_EQ(lookup.getPredicate(), first.getPredicate());
    EXPECT_EQ(lookup.getType(), PREDICATE_NAMES::IDB_PREDICATE);
}

TEST(Atom, InstanceReplacesBoundVariablesOnly) {
    std::vector<TERM> args = terms({TERM::variable(0), TERM::variable(1), TERM("ta_a")});
    ATOM atom("ta_inst", args, PREDICATE_NAMES::UNCLASSIFIED);
    // Indexed by variable: slot 0 replaces _0. The other slots keep the default TERM, which counts
    // as unbound, so _1 stays a variable in the instance.
    TERM substitution[60];
    substitution[0] = TERM::integer(3);
    ATOM instance(atom, substitution);
    EXPECT_EQ(terms(instance.getParams()), terms({TERM::integer(3), TERM::variable(1), TERM("ta_a")}));
    EXPECT_EQ(terms(atom.getParams()), args);

    ATOM bare("ta_inst0", {}, PREDICATE_NAMES::UNCLASSIFIED);
    EXPECT_TRUE(ATOM(bare, substitution).getParams().empty());
}

// Arities on both sides of the inline limit: the arguments read back, copies and
// instances are independent of their source, and a moved-from atom is empty.
TEST(Atom, ArgumentsInlineAndInABlockOfTheirOwn) {
    TERM substitution[60];
    substitution[0] = TERM::integer(42);
    for (unsigned arity : {0u, 1u, ATOM::INLINE_ARITY, ATOM::INLINE_ARITY + 1, 7u}) {
        SCOPED_TRACE(arity);
        std::vector<TERM> args = constants(arity);
        // The arity is part of the name because one predicate name cannot be registered with two
        // arities.
        ATOM atom("ta_shape" + std::to_string(arity), args, PREDICATE_NAMES::UNCLASSIFIED);
        EXPECT_EQ(atom.getArity(), arity);
        EXPECT_EQ(terms(atom.getParams()), args);

        ATOM copy(atom);
        EXPECT_EQ(copy, atom);
        if (arity > 0) {
            // Writes through the copy. If both atoms shared their arguments, the change would show
            // in the source.
            copy.getParams()[arity - 1] = TERM("ta_changed");
            EXPECT_EQ(atom.getParam(arity - 1), args[arity - 1]);
            EXPECT_NE(copy, atom);
        }
        // Assignment has to replace the argument changed above, both inline and in a block.
        copy = atom;
        EXPECT_EQ(copy, atom);

        std::vector<TERM> pattern = args;
        if (arity > 0) pattern[arity - 1] = TERM::variable(0);
        // The pattern atom is a temporary that is gone when the instance is read, so the instance
        // must hold arguments of its own. Replacing the last argument also reaches the one just
        // past the inline limit.
        ATOM instance(ATOM("ta_shape" + std::to_string(arity), pattern, PREDICATE_NAMES::UNCLASSIFIED),
                      substitution);
        if (arity > 0) {
            EXPECT_EQ(instance.getParam(arity - 1), TERM::integer(42));
        }

        ATOM moved(std::move(copy));
        EXPECT_EQ(moved, atom);
        // Reading `copy` after the move is intended: a moved-from atom has arity 0 and no
        // arguments rather than an unspecified state.
        EXPECT_EQ(copy.getArity(), 0u);
        EXPECT_TRUE(copy.getParams().empty());
    }
}

TEST(Atom, Order) {
    ATOM p1("ta_ord_p", {}, PREDICATE_NAMES::UNCLASSIFIED);  // registered first: smaller index
    // This vector has to come before the next one: ta_ord_b then gets the smaller index, and the
    // case with qb before qa depends on it.
    std::vector<TERM> b = terms({TERM("ta_ord_b")});
    std::vector<TERM> a = terms({TERM("ta_ord_a")});
    std::vector<TERM> minus5 = terms({TERM::integer(-5)});
    std::vector<TERM> seven = terms({TERM::integer(7)});
    std::vector<TERM> empty;
    ATOM qb("ta_ord_q", b, PREDICATE_NAMES::UNCLASSIFIED);
    ATOM qa("ta_ord_q", a, PREDICATE_NAMES::UNCLASSIFIED);
    ATOM qm5("ta_ord_q", minus5, PREDICATE_NAMES::UNCLASSIFIED);
    ATOM q7("ta_ord_q", seven, PREDICATE_NAMES::UNCLASSIFIED);
    ATOM rNull("ta_ord_r", {}, PREDICATE_NAMES::UNCLASSIFIED);
    // An empty vector and a bare {} must give equal atoms with equal hashes, which the last case
    // checks.
    ATOM rEmpty("ta_ord_r", empty, PREDICATE_NAMES::UNCLASSIFIED);

    const struct {
        const ATOM& a;
        const ATOM& b;
        int expected;
    } cases[] = {
        {p1, qa, -1},   // predicate index first
        {qb, qa, -1},   // b was interned before a
        {qm5, q7, -1},  // integers by value
        {qa, qm5, -1},  // constants before integers
        {rNull, rEmpty, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(sign(compareAtoms(c.a, c.b)), c.expected);
        EXPECT_EQ(sign(compareAtoms(c.b, c.a)), -c.expected);
        EXPECT_EQ(c.a == c.b, c.expected == 0);
        if (c.expected == 0) {
            EXPECT_EQ(ATOM_hasher()(c.a), ATOM_hasher()(c.b));
        }
    }
}

TEST(Atom, CopiesAreDeep) {
    std::vector<TERM> args = terms({TERM("ta_c")});
    ATOM atom("ta_copy", args, PREDICATE_NAMES::UNCLASSIFIED);
    ATOM copy(atom);
    EXPECT_NE(copy.getParams().data(), atom.getParams().data());
    copy.getParams()[0] = TERM("ta_d");
    EXPECT_EQ(atom.getParam(0), TERM("ta_c"));
    copy = atom;
    EXPECT_EQ(copy, atom);
    // An assignment that released its own arguments before copying them would lose them here.
    copy = copy;  // self-assignment keeps the atom
    EXPECT_EQ(copy, atom);
}

TEST(Atom, GetAtomByPredName) {
    std::vector<TERM> args = terms({TERM("ta_x")});
    ATOM known("ta_byname", args, PREDICATE_NAMES::IDB_PREDICATE);
    ATOM result;
    EXPECT_TRUE(ATOM::getAtomByPredName("ta_byname", args, result));
    EXPECT_EQ(result, known);
    // Kept for comparison: a failed lookup must leave the output argument as it was.
    ATOM untouched = result;
    EXPECT_FALSE(ATOM::getAtomByPredName("ta_byname_unknown", args, result));
    EXPECT_EQ(result, untouched);
    // The lookup must not register the unknown name either, because that would use up an index and
    // change the table for later atoms.
    EXPECT_FALSE(PredicateNames.find("ta_byname_unknown").second);
}

TEST(Atom, OccursComplementaryIgnoresArity) {
    std::vector<TERM> one = terms({TERM("ta_x")});
    ATOM p("ta_comp", one, PREDICATE_NAMES::UNCLASSIFIED);
    EXPECT_FALSE(p.occursComplementary());
    ATOM negated("-ta_comp", {}, PREDICATE_NAMES::UNCLASSIFIED);
    // The same atom p answered false before "-ta_comp" was registered, so the answer reflects the
    // predicate table at the time of the call and not at construction. The arities differ, 1
    // against 0, and do not matter.
    EXPECT_TRUE(p.occursComplementary());
    EXPECT_TRUE(negated.occursComplementary());
}

TEST(Atom, SetParamsGivesAFreshCopy) {
    ATOM atom("ta_setparams", {}, PREDICATE_NAMES::UNCLASSIFIED);
    // Grows into a block, shrinks back inline, and ends without arguments.
    for (unsigned arity : {2u, 5u, 1u, 0u}) {
        std::vector<TERM> args = constants(arity);
        atom.setParams(args);
        const std::vector<TERM> expected = args;
        // Overwrites the vector in place, with its size unchanged. An atom that kept a view of it
        // would now read ta_overwritten, which is why the expected values were copied first.
        args.assign(arity, TERM("ta_overwritten"));
        EXPECT_EQ(atom.getArity(), arity);
        EXPECT_EQ(terms(atom.getParams()), expected);
    }
}

TEST(Atom, HashSpreadsIntegerArguments) {
    // Atoms that differ only in small integer arguments must not pile into a few buckets.
    std::unordered_set<size_t> buckets;
    for (int x = 0; x < 64; ++x) {
        for (int y = 0; y < 64; ++y) {
            std::vector<TERM> args = terms({TERM::integer(x), TERM::integer(y)});
            buckets.insert(ATOM_hasher()(ATOM("ta_hash", args, PREDICATE_NAMES::UNCLASSIFIED)) % 4096);
        }
    }
    // 64 * 64 = 4096 atoms fall into 4096 buckets. An evenly spreading hash would fill about 63
    // percent of them, some 2590, so the bound leaves room for chance but not for clustering.
    EXPECT_GT(buckets.size(), 2000u);
}

}  // namespace
