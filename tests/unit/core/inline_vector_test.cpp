#include "core/inline_vector.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

std::vector<int> contents(const InlineVector<int, 3>& v) { return {v.begin(), v.end()}; }

// The same operations, on either side of the move from the inline room to the heap.
TEST(InlineVectorTest, KeepsOrderAcrossTheMoveToTheHeap) {
    InlineVector<int, 3> v;
    v.push_back(2);
    v.push_back(4);
    v.insert(v.begin(), 1);
    EXPECT_EQ(contents(v), (std::vector<int>{1, 2, 4}));
    v.insert(v.begin() + 2, 3);  // the fourth element leaves the inline room
    v.push_back(5);
    EXPECT_EQ(contents(v), (std::vector<int>{1, 2, 3, 4, 5}));
    v.erase(v.begin() + 1);
    v.erase(v.begin() + 2, v.end());
    EXPECT_EQ(contents(v), (std::vector<int>{1, 3}));
    v.push_back(v[0]);  // an element of the container itself
    EXPECT_EQ(contents(v), (std::vector<int>{1, 3, 1}));
}

TEST(InlineVectorTest, CopiesAndMovesShortAndLongContents) {
    for (int length : {2, 7}) {
        InlineVector<int, 3> original;
        for (int i = 0; i < length; ++i) original.push_back(i);
        const std::vector<int> expected = contents(original);

        InlineVector<int, 3> copy = original;
        EXPECT_EQ(contents(copy), expected);
        InlineVector<int, 3> assigned;
        assigned.push_back(9);
        assigned = copy;
        EXPECT_EQ(contents(assigned), expected);

        InlineVector<int, 3> moved = std::move(copy);
        EXPECT_EQ(contents(moved), expected);
        EXPECT_TRUE(copy.empty());
        for (int i = 0; i < 5; ++i) copy.push_back(i);  // usable again after the move
        moved = std::move(copy);
        EXPECT_EQ(contents(moved), (std::vector<int>{0, 1, 2, 3, 4}));
        EXPECT_EQ(contents(original), expected);
    }
}

}  // namespace
