#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "generator/binary_partners.h"
#include "generator/undo_stack.h"

namespace {

std::vector<uint32_t> sorted(BinaryPartnerLists::Range range) {
    std::vector<uint32_t> v(range.begin(), range.end());
    std::sort(v.begin(), v.end());
    return v;
}

// Random closes at growing levels and undos to random levels: the open part of
// every literal not closed holds exactly its partners not closed, with the
// multiplicity of repeated constraints, and its chain of constraint occurrences
// the constraints whose other literal is not closed, in order.
TEST(BinaryPartnerLists, OpenPartsAndChainsFollowClosesAndUndo) {
    std::mt19937 rng(17);
    const uint32_t literals = 24;
    std::vector<std::pair<uint32_t, uint32_t>> constraints;
    for (int k = 0; k < 90; ++k) {
        const uint32_t x = rng() % literals;
        uint32_t y = rng() % literals;
        if (x / 2 == y / 2) y = (y + 2) % literals;  // two different atoms
        constraints.emplace_back(x, y);
    }
    // Occurrences of the constraints by literal, in constraint order.
    std::vector<uint32_t> counts(literals, 0);
    for (auto [x, y] : constraints) ++counts[x], ++counts[y];
    OccurrenceIndex occurrences;
    std::vector<uint32_t> fill = counts;
    occurrences.allocate(fill);
    std::vector<std::pair<uint32_t, uint32_t>> nodes;
    for (uint32_t k = 0; k < constraints.size(); ++k) {
        auto [x, y] = constraints[k];
        nodes.emplace_back(fill[x], fill[y]);
        occurrences.place(fill[x]++, k);
        occurrences.place(fill[y]++, k);
    }
    OccurrenceChain chain;
    chain.linkAll(occurrences, literals);

    BinaryPartnerLists lists;
    lists.allocate(counts);
    for (uint32_t k = 0; k < constraints.size(); ++k)
        lists.add(constraints[k].first, nodes[k].first, constraints[k].second, nodes[k].second);
    lists.openAll();

    STACK<uint32_t> closed;  // the closed literals, for undo
    std::vector<unsigned> closedAt(literals, 0);  // level of the close; 0: open
    unsigned level = 0;
    auto check = [&]() {
        for (uint32_t l = 0; l < literals; ++l) {
            if (closedAt[l]) continue;
            std::vector<uint32_t> expected, expectedChain;
            for (uint32_t k = 0; k < constraints.size(); ++k) {
                auto [x, y] = constraints[k];
                if (x == l && !closedAt[y]) expected.push_back(y);
                if (y == l && !closedAt[x]) expected.push_back(x);
                if ((x == l && !closedAt[y]) || (y == l && !closedAt[x])) expectedChain.push_back(k);
            }
            std::sort(expected.begin(), expected.end());
            ASSERT_EQ(sorted(lists.open(l)), expected) << "literal " << l;
            std::vector<uint32_t> linked;
            for (uint32_t i = chain.first(l); i != chain.end(l); i = chain.next(i)) linked.push_back(*occurrences.at(i));
            ASSERT_EQ(linked, expectedChain) << "literal " << l;
        }
    };
    for (int step = 0; step < 400; ++step) {
        if (level > 0 && rng() % 3 == 0) {
            level = unsigned(rng() % level);
            closed.undoTo(level, [&](uint32_t l) {
                lists.reopen(l, [&](uint32_t partner, uint32_t node) { chain.relink(partner, node); });
            });
            for (unsigned& c : closedAt)
                if (c > level) c = 0;
        } else {
            ++level;
            for (int n = int(rng() % 3); n >= 0; --n) {
                const uint32_t l = rng() % literals;
                if (closedAt[l]) continue;
                closed.save(l, level);
                lists.close(l, [&](uint32_t partner, uint32_t node) { chain.unlink(partner, node); });
                closedAt[l] = level;
            }
        }
        check();
    }
}

}  // namespace
