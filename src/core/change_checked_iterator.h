// Iterators that notice when their container has changed under them.
//
// A flat container moves and reorders its elements when it changes, so an iterator
// kept across a change reads the wrong element or freed memory without any report.
// In checking builds (QUOLM_CHECK_ITERATORS, set for the sanitizer build) a container
// keeps a ChangeCount that each change raises; its ChangeCheckedIterators remember
// the count they were made at, and using one after a change is an internal error.
#pragma once

#include <cstdint>
#include <iterator>
#include <memory>

#include "core/exit_routines.h"

class ChangeCount {
  public:
    ChangeCount() = default;
    ChangeCount(const ChangeCount&) {}  // a copy is another container: its own count
    ChangeCount(ChangeCount&&) noexcept = default;  // the iterators now belong to the target
    ChangeCount& operator=(const ChangeCount&) {
        raise();
        return *this;
    }
    ChangeCount& operator=(ChangeCount&& other) noexcept {
        raise();
        cell_ = std::move(other.cell_);
        return *this;
    }
    ~ChangeCount() { raise(); }

    // Marks every iterator made so far as stale.
    void raise() noexcept {
        if (cell_) ++*cell_;
    }
    // The counter shared with the iterators; it outlives the container while they exist.
    const std::shared_ptr<uint64_t>& cell() const {
        if (!cell_) cell_ = std::make_shared<uint64_t>(0);
        return cell_;
    }

  private:
    mutable std::shared_ptr<uint64_t> cell_;  // made on first use
};

template <class Base>
class ChangeCheckedIterator {
  public:
    using iterator_category = std::bidirectional_iterator_tag;
    using value_type = typename std::iterator_traits<Base>::value_type;
    using difference_type = typename std::iterator_traits<Base>::difference_type;
    using pointer = typename std::iterator_traits<Base>::pointer;
    using reference = typename std::iterator_traits<Base>::reference;

    ChangeCheckedIterator() = default;
    ChangeCheckedIterator(Base base, const ChangeCount& count) : base_(base), cell_(count.cell()), seen_(*cell_) {}

    reference operator*() const { return *checked(); }
    pointer operator->() const { return &*checked(); }
    ChangeCheckedIterator& operator++() {
        checked();
        ++base_;
        return *this;
    }
    ChangeCheckedIterator operator++(int) {
        ChangeCheckedIterator before = *this;
        ++*this;
        return before;
    }
    ChangeCheckedIterator& operator--() {
        checked();
        --base_;
        return *this;
    }
    ChangeCheckedIterator operator--(int) {
        ChangeCheckedIterator before = *this;
        --*this;
        return before;
    }
    friend bool operator==(const ChangeCheckedIterator& a, const ChangeCheckedIterator& b) {
        return a.checked() == b.checked();
    }

  private:
    const Base& checked() const {
        if (cell_ && *cell_ != seen_) internalError("iterator used after its container changed");
        return base_;
    }

    Base base_;                       // the plain iterator
    std::shared_ptr<uint64_t> cell_;  // the container's change count; null when default-made
    uint64_t seen_ = 0;               // the count when the iterator was made
};
