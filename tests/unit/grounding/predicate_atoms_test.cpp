// The grounder's atom storage: candidates of every source must come in ascending
// atom order (constants by first appearance before integers by value), also when
// the indexes are extended by later commits instead of being rebuilt.
#include "grounding/predicate_atoms.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Tuple = std::vector<TERM>;

TERM integer(int v) { return TERM::integer(v); }

// gtest builds a new fixture object for each test, so no atom of one test is stored in the next.
class PredicateAtomsTest : public ::testing::Test {
  protected:
    PredicateAtoms atoms{2};

    // An equal tuple gets the number it had before, which lets a test queue the same atom again
    // with another truth value.
    uint32_t add(const Tuple& t) { return atoms.findOrAdd(t.data(), hashTuple(t.data(), 2)); }

    // Derives the tuples in the given order as one iteration and commits them.
    void deriveAndCommit(const std::vector<Tuple>& tuples, bool asTrue) {
        for (const Tuple& t : tuples) {
            const uint32_t atom = add(t);
            if (asTrue)
                atoms.addToNextTrue(atom);
            else
                atoms.addToNextUndefined(atom);
        }
        // Queued atoms have to pass through both steps: they first become the delta, and only the
        // delta is committed. Tests that look at the delta itself make these calls one by one.
        atoms.nextToDelta();
        atoms.commitDelta();
    }

    // The tuples of a source's candidates (current members only), as text.
    std::vector<std::string> candidates(Source source, uint64_t mask, const Tuple& bound) {
        std::vector<std::string> result;
        // Bit 0 of the mask binds the first argument and bit 1 the second, so 1 and 2 each select
        // by one argument and 0 takes every atom. An unbound place in the tuple is filled with
        // TERM() to keep the positions right.
        const AtomRange range = atoms.candidates(source, mask, hashBoundValues(bound.data(), 2, mask));
        for (const uint32_t* a = range.begin; a != range.end; ++a) {
            // The range may still hold atoms that have left the source, such as an undefined one
            // that has since become true.
            if (!(atoms.flags(*a) & sourceFlag(source))) continue;
            const TERM* args = atoms.args(*a);
            result.push_back(text(args[0]) + "," + text(args[1]));
        }
        return result;
    }

    static std::string text(const TERM& t) {
        return t.isInteger() ? std::to_string(t.getInt()) : t.getName();
    }
};

TEST_F(PredicateAtomsTest, CandidatesStayInAtomOrderAsCommitsExtendTheIndexes) {
    // Alphabetical order would put these two names the other way round, so sorting by text would
    // fail the test.
    const TERM late = TERM::constant("grounding_test_late");
    const TERM early = TERM::constant("grounding_test_early");  // interned second: sorts after "late"
    deriveAndCommit({{integer(3), integer(1)}, {late, integer(2)}, {integer(1), integer(5)}}, true);
    // Index on the first argument, built now and extended by the next commits.
    EXPECT_EQ(candidates(SOURCE_COMMITTED_TRUE, 1, {integer(1), TERM()}), std::vector<std::string>({"1,5"}));
    // Both -4 and 2 belong before the 5 already indexed, and the 3 of the next commit falls
    // between 2 and 5. Appending new atoms at the end of the index would break the order.
    deriveAndCommit({{integer(1), integer(2)}, {early, integer(0)}, {integer(1), integer(-4)}}, true);
    deriveAndCommit({{integer(1), integer(3)}}, true);
    EXPECT_EQ(candidates(SOURCE_COMMITTED_TRUE, 1, {integer(1), TERM()}),
              std::vector<std::string>({"1,-4", "1,2", "1,3", "1,5"}));
    EXPECT_EQ(candidates(SOURCE_COMMITTED_TRUE, 0, {}),
              std::vector<std::string>(
                  {"grounding_test_late,2", "grounding_test_early,0", "1,-4", "1,2", "1,3", "1,5", "3,1"}));
    // The second argument is first asked for here, so this index is built after all three commits
    // instead of being extended by them.
    EXPECT_EQ(candidates(SOURCE_COMMITTED_TRUE, 2, {TERM(), integer(2)}),
              std::vector<std::string>({"grounding_test_late,2", "1,2"}));
}

TEST_F(PredicateAtomsTest, AnUndefinedAtomCommittedTrueLeavesCommittedUndefined) {
    // The tuples are derived in descending order, so the ascending result shows that the commit
    // sorts them.
    deriveAndCommit({{integer(2), integer(2)}, {integer(1), integer(1)}}, false);
    EXPECT_EQ(candidates(SOURCE_COMMITTED_UNDEFINED, 0, {}), std::vector<std::string>({"1,1", "2,2"}));
    deriveAndCommit({{integer(1), integer(1)}}, true);
    EXPECT_EQ(candidates(SOURCE_COMMITTED_UNDEFINED, 0, {}), std::vector<std::string>({"2,2"}));
    EXPECT_EQ(candidates(SOURCE_COMMITTED_TRUE, 0, {}), std::vector<std::string>({"1,1"}));
    // candidates() filters by flags and would hide a stale entry; this looks at the stored list
    // itself.
    EXPECT_EQ(atoms.sortedAtoms(SOURCE_COMMITTED_UNDEFINED).size(), 1u);
}

TEST_F(PredicateAtomsTest, DeltaIndexesFollowEachNewDelta) {
    for (const Tuple& t : {Tuple{integer(2), integer(1)}, Tuple{integer(1), integer(1)}})
        atoms.addToNextTrue(add(t));
    atoms.nextToDelta();
    EXPECT_EQ(candidates(SOURCE_DELTA_TRUE, 2, {TERM(), integer(1)}),
              std::vector<std::string>({"1,1", "2,1"}));
    atoms.commitDelta();
    // (3,1) has the same second argument as the two committed atoms, so a delta index left over
    // from the previous round would show up as extra candidates. Until its own commit, (3,1) must
    // also be absent from the committed source.
    atoms.addToNextTrue(add({integer(3), integer(1)}));
    atoms.nextToDelta();
    EXPECT_EQ(candidates(SOURCE_DELTA_TRUE, 2, {TERM(), integer(1)}), std::vector<std::string>({"3,1"}));
    EXPECT_EQ(candidates(SOURCE_COMMITTED_TRUE, 2, {TERM(), integer(1)}),
              std::vector<std::string>({"1,1", "2,1"}));
}

TEST_F(PredicateAtomsTest, AnAtomMovedFromNextUndefinedToNextTrueIsOnlyDeltaTrue) {
    const uint32_t atom = add({integer(1), integer(2)});
    atoms.addToNextUndefined(atom);
    atoms.addToNextTrue(atom);
    // The atom was queued twice but counts once. Comparing the flags for equality also rules out
    // any bit left from the undefined queue.
    EXPECT_EQ(atoms.nextToDelta(), 1u);
    EXPECT_EQ(atoms.deltaUndefinedCount(), 0u);
    EXPECT_EQ(atoms.flags(atom), DELTA_TRUE);
}

}  // namespace
