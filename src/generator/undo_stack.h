// STACK: an undo stack of the model generator. Before propagation changes a word it
// saves the old contents here (or, for a change undone by an operation, what the
// operation needs), tagged with the current search level; undoing a level
// restores everything saved at deeper levels, newest first.
//
// Level marks are pushed lazily: a save at level L first opens every level between
// the deepest one marked so far and L. Marks are 32-bit, so the search depth is
// not bounded by the stack.
#pragma once

#include <cassert>
#include <cstddef>
#include <memory>
#include <type_traits>
#include <vector>

// One saved word: where it lives and what it held.
template <class T>
struct SavedWord {
    T* address;  // the word to restore
    T value;     // its contents before the change

    void restore() const { *address = value; }
};

template <class RECORD>
class STACK {
    static_assert(std::is_trivially_copyable_v<RECORD>, "records are copied as plain memory");

  public:
    // Saves a record made at search level `level` (the propagation's inner loop).
    [[gnu::always_inline]] void save(const RECORD& record, unsigned level) {
        if (int(level) != markLevel_) [[unlikely]]
            openLevels(level);
        if (size_ == capacity_) [[unlikely]]
            grow();
        records_[size_++] = record;
    }

    // Makes room for `count` records saved at `level` through saveIf.
    void prepare(size_t count, unsigned level) {
        if (int(level) != markLevel_) openLevels(level);
        while (size_ + count > capacity_) grow();
    }
    // Saves the record only when `keep`, without a branch: for hot loops whose
    // condition is unpredictable. Needs room made by prepare.
    [[gnu::always_inline]] void saveIf(const RECORD& record, bool keep) {
        records_[size_] = record;
        size_ += keep;
    }

    // Restores everything saved above `level` (after the search has left level + 1).
    void undoTo(unsigned level) {
        undoTo(level, [](const RECORD& record) { record.restore(); });
    }
    // The same with `restore(record)` for records that do not restore themselves.
    template <class RESTORE>
    void undoTo(unsigned level, RESTORE restore) {
        if (int(level) >= markLevel_) return;
        const size_t start = levelStart_[level + 1];
        while (size_ > start) restore(records_[--size_]);
        levelStart_.resize(level + 1);
        markLevel_ = int(level);
    }

    // Restores every record, newest first, and forgets all levels.
    void unwind() {
        unwind([](const RECORD& record) { record.restore(); });
    }
    template <class RESTORE>
    void unwind(RESTORE restore) {
        while (size_ > 0) restore(records_[--size_]);
        clear();
    }

    // Forgets everything without restoring.
    void clear() {
        size_ = 0;
        levelStart_.clear();
        markLevel_ = -1;
    }

    size_t size() const { return size_; }

  private:
    void openLevels(unsigned level) {
        assert(int(level) > markLevel_);
        while (markLevel_ < int(level)) {
            ++markLevel_;
            levelStart_.push_back(size_);
        }
    }

    void grow() {
        const size_t capacity = capacity_ ? 2 * capacity_ : 1024;
        std::unique_ptr<RECORD[]> larger(new RECORD[capacity]);
        for (size_t i = 0; i < size_; ++i) larger[i] = records_[i];
        records_ = std::move(larger);
        capacity_ = capacity;
    }

    std::unique_ptr<RECORD[]> records_;  // saved records, oldest first; capacity_ of them allocated
    size_t size_ = 0;                    // records in use
    size_t capacity_ = 0;                // records allocated
    std::vector<size_t> levelStart_;     // by level: index of the first record saved at that level or deeper
    int markLevel_ = -1;                 // deepest level opened; -1 before the first save
};
