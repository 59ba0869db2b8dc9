#include <gtest/gtest.h>

#include <vector>

#include "generator/choice_tracking.h"

namespace {

// Makes record `index` again with `atoms` as its footprint, as the search does.
void make(FootprintIndex& index, std::vector<LookaheadRecord>& records, uint32_t record,
          const std::vector<uint32_t>& atoms) {
    ++records[record].version;
    records[record].fallen = false;
    records[record].epoch = 1;
    index.add(atoms, record, records);
}

std::vector<uint32_t> range(uint32_t first, uint32_t last) {
    std::vector<uint32_t> atoms;
    for (uint32_t a = first; a < last; ++a) atoms.push_back(a);
    return atoms;
}

// Footprints longer than a chunk, shared atoms: a record falls exactly when an
// atom of its footprint is stamped.
TEST(FootprintIndex, RecordsFallWhenAnAtomOfTheirFootprintIsStamped) {
    const unsigned atoms = 100;
    std::vector<LookaheadRecord> records(3 * atoms);
    std::vector<Epoch> changed(atoms, 0);
    FootprintIndex index;
    index.assign(atoms, records.size());
    for (uint32_t r = 0; r < 30; ++r) make(index, records, r, range(r, r + 20));
    EXPECT_EQ(index.entries(), 30u * 20u);
    index.stamp(25, records, changed, 2);
    for (uint32_t r = 0; r < 30; ++r) EXPECT_EQ(records[r].fallen, r >= 6 && r <= 25) << r;
    // The atoms of the fallen records (3 records an atom) take the epoch.
    for (uint32_t a = 0; a < 10; ++a) EXPECT_EQ(changed[a], a >= 2 && a <= 8 ? 2u : 0u) << a;
    // The list of 25 is empty now: a record made later falls only when stamped again.
    make(index, records, 7, range(25, 27));
    EXPECT_FALSE(records[7].fallen);
    index.stamp(60, records, changed, 3);
    EXPECT_FALSE(records[7].fallen);
    index.stamp(26, records, changed, 3);
    EXPECT_TRUE(records[7].fallen);
}

// The entries a record left from an earlier making are passed over, and
// compaction drops them with those of fallen records.
TEST(FootprintIndex, EarlierFootprintsNeitherFellNorStay) {
    const unsigned atoms = 50;
    std::vector<LookaheadRecord> records(3 * atoms);
    std::vector<Epoch> changed(atoms, 0);
    FootprintIndex index;
    index.assign(atoms, records.size());
    make(index, records, 4, range(0, 10));
    make(index, records, 5, range(0, 10));
    make(index, records, 4, range(20, 30));  // made again elsewhere
    index.stamp(3, records, changed, 2);
    EXPECT_FALSE(records[4].fallen);
    EXPECT_TRUE(records[5].fallen);
    index.compact(records);
    EXPECT_EQ(index.entries(), 10u);
    index.stamp(29, records, changed, 3);
    EXPECT_TRUE(records[4].fallen);
    index.compact(records);
    EXPECT_EQ(index.entries(), 0u);
}

}  // namespace
