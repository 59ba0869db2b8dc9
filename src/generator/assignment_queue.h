// AssignmentQueue: a first-in first-out queue of (truth value, ground atom)
// entries in one array that is reused once the queue runs empty, so that
// propagation allocates nothing after its first passes.
#pragma once

#include <cstddef>
#include <memory>

#include "core/ginterpret.h"

class AssignmentQueue {
  public:
    struct Entry {
        TruthValue value;  // the value the atom received
        unsigned atom;     // ground-atom index
    };

    [[gnu::always_inline]] void push(TruthValue value, unsigned atom) {
        if (size_ == capacity_) [[unlikely]]
            grow();
        entries_[size_++] = {value, atom};
    }
    bool empty() const { return head_ == size_; }
    // Removes and returns the front entry; the queue must not be empty.
    Entry pop() {
        const Entry entry = entries_[head_++];
        if (head_ == size_) clear();
        return entry;
    }
    // Takes the entries in order, those pushed meanwhile too, and calls take(entry)
    // on each (take may push, not pop): true once the queue ran empty (it is then
    // cleared), false as soon as take returns false (the entries after that stay).
    template <class TAKE>
    [[gnu::always_inline]] bool drain(TAKE take) {
        for (size_t head = head_; head != size_;) {
            const Entry entry = entries_[head++];
            if (!take(entry)) {
                head_ = head;
                return false;
            }
        }
        clear();
        return true;
    }
    void clear() {
        size_ = 0;
        head_ = 0;
    }

  private:
    void grow() {
        const size_t capacity = capacity_ ? 2 * capacity_ : 1024;
        std::unique_ptr<Entry[]> larger(new Entry[capacity]);
        for (size_t i = 0; i < size_; ++i) larger[i] = entries_[i];
        entries_ = std::move(larger);
        capacity_ = capacity;
    }

    std::unique_ptr<Entry[]> entries_;  // entries_[head_, size_) are waiting; capacity_ allocated
    size_t size_ = 0;      // entries pushed since the queue was last cleared
    size_t capacity_ = 0;
    size_t head_ = 0;      // first waiting entry
};
