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
        if (top_ == limit_) [[unlikely]]
            grow();
        *top_++ = record;
    }

    // Makes room for `count` records saved at `level` through saveIf.
    void prepare(size_t count, unsigned level) {
        if (int(level) != markLevel_) openLevels(level);
        while (size_t(limit_ - top_) < count) grow();
    }
    // Saves the record only when `keep`, without a branch: for hot loops whose
    // condition is unpredictable. Needs room made by prepare.
    [[gnu::always_inline]] void saveIf(const RECORD& record, bool keep) {
        *top_ = record;
        top_ += keep;
    }

    // Restores everything saved above `level` (after the search has left level + 1).
    void undoTo(unsigned level) {
        undoTo(level, [](const RECORD& record) { record.restore(); });
    }
    // The same with `restore(record)` for records that do not restore themselves.
    template <class RESTORE>
    void undoTo(unsigned level, RESTORE restore) {
        if (int(level) >= markLevel_) return;
        const RECORD* start = records_.get() + levelStart_[level + 1];
        while (top_ != start) restore(*--top_);
        levelStart_.resize(level + 1);
        markLevel_ = int(level);
    }

    // Restores every record, newest first, and forgets all levels.
    void unwind() {
        unwind([](const RECORD& record) { record.restore(); });
    }
    template <class RESTORE>
    void unwind(RESTORE restore) {
        while (top_ != records_.get()) restore(*--top_);
        clear();
    }

    // Forgets everything without restoring.
    void clear() {
        top_ = records_.get();
        levelStart_.clear();
        markLevel_ = -1;
    }

    size_t size() const { return size_t(top_ - records_.get()); }

  private:
    void openLevels(unsigned level) {
        assert(int(level) > markLevel_);
        while (markLevel_ < int(level)) {
            ++markLevel_;
            levelStart_.push_back(size());
        }
    }

    void grow() {
        const size_t size = this->size();
        const size_t capacity = limit_ != records_.get() ? 2 * size_t(limit_ - records_.get()) : 1024;
        std::unique_ptr<RECORD[]> larger(new RECORD[capacity]);
        for (size_t i = 0; i < size; ++i) larger[i] = records_[i];
        records_ = std::move(larger);
        top_ = records_.get() + size;
        limit_ = records_.get() + capacity;
    }

    // The records are reached through pointers: a save is one comparison and one store.
    std::unique_ptr<RECORD[]> records_;  // saved records, oldest first; up to limit_ allocated
    RECORD* top_ = nullptr;              // one past the newest record
    RECORD* limit_ = nullptr;            // one past the last record allocated
    std::vector<size_t> levelStart_;     // by level: index of the first record saved at that level or deeper
    int markLevel_ = -1;                 // deepest level opened; -1 before the first save
};
