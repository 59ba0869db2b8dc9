#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "generator/binary_partners.h"
#include "generator/undo_stack.h"

namespace {

using WordStack = STACK<SavedWord<unsigned>>;

std::vector<uint32_t> sorted(BinaryPartnerLists::Range range) {
    std::vector<uint32_t> v(range.begin(), range.end());
    std::sort(v.begin(), v.end());
    return v;
}

// Random closes at growing levels and undos to random levels: the open part of
// every literal not closed holds exactly its partners not closed, with the
// multiplicity of repeated constraints.
TEST(BinaryPartnerLists, OpenPartsFollowClosesAndUndo) {
    std::mt19937 rng(17);
    const uint32_t literals = 24;
    std::vector<std::pair<uint32_t, uint32_t>> constraints;
    for (int k = 0; k < 90; ++k) {
        const uint32_t x = rng() % literals;
        uint32_t y = rng() % literals;
        if (x / 2 == y / 2) y = (y + 2) % literals;  // two different atoms
        constraints.emplace_back(x, y);
    }
    std::vector<uint32_t> counts(literals, 0);
    for (auto [x, y] : constraints) ++counts[x], ++counts[y];
    BinaryPartnerLists lists;
    lists.allocate(counts);
    for (auto [x, y] : constraints) lists.add(x, y);
    lists.openAll();

    WordStack stack;
    std::vector<unsigned> closedAt(literals, 0);  // level of the close; 0: open
    unsigned level = 0;
    auto check = [&]() {
        for (uint32_t l = 0; l < literals; ++l) {
            if (closedAt[l]) continue;
            std::vector<uint32_t> expected;
            for (auto [x, y] : constraints) {
                if (x == l && !closedAt[y]) expected.push_back(y);
                if (y == l && !closedAt[x]) expected.push_back(x);
            }
            std::sort(expected.begin(), expected.end());
            ASSERT_EQ(sorted(lists.open(l)), expected) << "literal " << l;
        }
    };
    for (int step = 0; step < 400; ++step) {
        if (level > 0 && rng() % 3 == 0) {
            level = unsigned(rng() % level);
            stack.undoTo(level);
            for (unsigned& c : closedAt)
                if (c > level) c = 0;
        } else {
            ++level;
            for (int n = int(rng() % 3); n >= 0; --n) {
                const uint32_t l = rng() % literals;
                if (closedAt[l]) continue;
                lists.close(l, [&](unsigned& count) { stack.save({&count, count}, level); });
                closedAt[l] = level;
            }
        }
        check();
    }
}

}  // namespace
