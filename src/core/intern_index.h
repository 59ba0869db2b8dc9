// The lookup half of an interning table: an open-addressing hash set of positions
// into a store the owner keeps (names, integers, ground atoms, aggregate sets and
// functions). Each slot keeps the full hash next to the position, so a probe rarely
// touches the stored value, and growing never rehashes a stored value.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

class InternIndex {
  public:
    static constexpr uint32_t NONE = UINT32_MAX;

    // Position recorded under `hash` whose stored value `matches`, or NONE.
    template <class Matches>
    uint32_t find(uint32_t hash, Matches&& matches) const {
        if (slots_.empty()) return NONE;
        const size_t mask = slots_.size() - 1;
        for (size_t i = hash & mask;; i = (i + 1) & mask) {
            const Slot& slot = slots_[i];
            if (slot.positionPlusOne == 0) return NONE;
            if (slot.hash == hash && matches(slot.positionPlusOne - 1)) return slot.positionPlusOne - 1;
        }
    }

    // Returns the position recorded for an equal value, or records `position`
    // (the store's next free position) under `hash`. The flag tells which.
    template <class Matches>
    std::pair<uint32_t, bool> insert(uint32_t hash, uint32_t position, Matches&& matches) {
        if ((used_ + 1) * 2 > slots_.size()) grow();
        const size_t mask = slots_.size() - 1;
        for (size_t i = hash & mask;; i = (i + 1) & mask) {
            Slot& slot = slots_[i];
            if (slot.positionPlusOne == 0) {
                slot = Slot{hash, position + 1};
                ++used_;
                return {position, true};
            }
            if (slot.hash == hash && matches(slot.positionPlusOne - 1))
                return {slot.positionPlusOne - 1, false};
        }
    }

    uint32_t size() const { return used_; }

  private:
    struct Slot {
        uint32_t hash;             // full hash of the value at the position
        uint32_t positionPlusOne;  // 0 marks an empty slot
    };

    void grow() {
        std::vector<Slot> old = std::move(slots_);
        slots_.assign(old.empty() ? 16 : old.size() * 2, Slot{0, 0});
        const size_t mask = slots_.size() - 1;
        for (const Slot& slot : old) {
            if (slot.positionPlusOne == 0) continue;
            size_t i = slot.hash & mask;
            while (slots_[i].positionPlusOne != 0) i = (i + 1) & mask;
            slots_[i] = slot;
        }
    }

    std::vector<Slot> slots_;  // capacity is a power of two, at most half full
    uint32_t used_ = 0;        // number of recorded positions
};
