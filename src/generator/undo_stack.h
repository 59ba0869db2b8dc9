// STACK: the model generator's undo stack. Before propagation changes a word it
// saves the old contents here, tagged with the current search level; undoing a
// level writes back everything saved at deeper levels, newest first.
//
// Level marks are pushed lazily: a save at level L first opens every level between
// the deepest one marked so far and L. Marks are 32-bit, so the search depth is
// not bounded by the stack.
#pragma once

#include <cassert>
#include <cstddef>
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
  public:
    // Saves a record made at search level `level`.
    void save(const RECORD& record, unsigned level) {
        if (int(level) != markLevel_) openLevels(level);
        records_.push_back(record);
    }

    // Restores everything saved above `level` (after the search has left level + 1).
    void undoTo(unsigned level) {
        if (int(level) >= markLevel_) return;
        const size_t start = levelStart_[level + 1];
        for (size_t i = records_.size(); i > start; --i) records_[i - 1].restore();
        records_.resize(start);
        levelStart_.resize(level + 1);
        markLevel_ = int(level);
    }

    // Restores every record, newest first, and forgets all levels.
    void unwind() {
        for (size_t i = records_.size(); i > 0; --i) records_[i - 1].restore();
        clear();
    }

    // Forgets everything without restoring.
    void clear() {
        records_.clear();
        levelStart_.clear();
        markLevel_ = -1;
    }

    size_t size() const { return records_.size(); }

  private:
    void openLevels(unsigned level) {
        assert(int(level) > markLevel_);
        while (markLevel_ < int(level)) {
            ++markLevel_;
            levelStart_.push_back(records_.size());
        }
    }

    std::vector<RECORD> records_;     // saved records, oldest first
    std::vector<size_t> levelStart_;  // by level: index of the first record saved at that level or deeper
    int markLevel_ = -1;              // deepest level opened; -1 before the first save
};
