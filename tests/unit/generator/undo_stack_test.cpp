#include <gtest/gtest.h>

#include "generator/undo_stack.h"

namespace {

using WordStack = STACK<SavedWord<unsigned>>;

TEST(UndoStack, UndoRestoresOnlyDeeperLevels) {
    unsigned a = 1, b = 2;
    WordStack stack;
    stack.save({&a, a}, 1);
    a = 10;
    stack.save({&b, b}, 3);  // opens levels 2 and 3 at once
    b = 20;
    stack.save({&a, a}, 3);
    a = 30;
    stack.undoTo(2);
    EXPECT_EQ(a, 10u);
    EXPECT_EQ(b, 2u);
    stack.undoTo(0);
    EXPECT_EQ(a, 1u);
}

TEST(UndoStack, UnwindRestoresEverythingNewestFirst) {
    unsigned a = 1;
    WordStack stack;
    stack.save({&a, a}, 0);
    a = 2;
    stack.save({&a, a}, 5);
    a = 3;
    stack.unwind();
    EXPECT_EQ(a, 1u);
    EXPECT_EQ(stack.size(), 0u);
}

// Level marks are 32-bit: a search deeper than 65535 levels still undoes correctly.
TEST(UndoStack, LevelsBeyondSixteenBits) {
    std::vector<unsigned> words(70000, 0);
    WordStack stack;
    for (unsigned level = 1; level < words.size(); ++level) {
        stack.save({&words[level], words[level]}, level);
        words[level] = level;
    }
    stack.undoTo(65540);
    EXPECT_EQ(words[65540], 65540u);
    EXPECT_EQ(words[65541], 0u);
    EXPECT_EQ(words[69999], 0u);
    stack.undoTo(1);
    EXPECT_EQ(words[1], 1u);
    EXPECT_EQ(words[2], 0u);
}

// saveIf keeps exactly the records whose condition holds, also past the first
// allocation (prepare grows the stack before an unchecked run of saves).
TEST(UndoStack, SaveIfKeepsOnlyTheChosenRecords) {
    std::vector<unsigned> words(3000, 0);
    WordStack stack;
    stack.save({&words[0], words[0]}, 1);
    words[0] = 7;
    stack.prepare(words.size(), 2);
    for (unsigned i = 0; i < words.size(); ++i) {
        stack.saveIf({&words[i], words[i]}, i % 3 == 0);
        words[i] = 9;
    }
    EXPECT_EQ(stack.size(), 1u + 1000u);
    stack.undoTo(1);
    EXPECT_EQ(words[0], 7u) << "the level-1 record stays";
    EXPECT_EQ(words[3], 0u);
    EXPECT_EQ(words[4], 9u) << "a record not kept is not restored";
    stack.undoTo(0);
    EXPECT_EQ(words[0], 0u);
}

}  // namespace
