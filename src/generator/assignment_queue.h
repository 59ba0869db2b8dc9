// AssignmentQueue: a first-in first-out queue of (truth value, ground atom)
// entries, kept in one vector that is reused once the queue runs empty, so that
// propagation allocates nothing after its first passes.
#pragma once

#include <cstddef>
#include <vector>

#include "core/ginterpret.h"

class AssignmentQueue {
  public:
    struct Entry {
        TruthValue value;  // the value the atom received
        unsigned atom;     // ground-atom index
    };

    void push(TruthValue value, unsigned atom) { entries_.push_back({value, atom}); }
    bool empty() const { return head_ == entries_.size(); }
    // Removes and returns the front entry; the queue must not be empty.
    Entry pop() {
        const Entry entry = entries_[head_++];
        if (head_ == entries_.size()) clear();
        return entry;
    }
    void clear() {
        entries_.clear();
        head_ = 0;
    }

  private:
    std::vector<Entry> entries_;  // entries_[head_..] are waiting
    size_t head_ = 0;             // first waiting entry
};
