// Semantic values of the main parser that come and go with every atom: identifier
// texts and argument lists. A value handed back keeps its storage for the next
// one, so a long run of facts allocates none of them afresh. A taken value may
// also simply be deleted.
#pragma once

#include <string>
#include <vector>

#include "core/term.h"

template <class T>
class RecycledValues {
  public:
    RecycledValues() = default;
    RecycledValues(const RecycledValues&) = delete;
    RecycledValues& operator=(const RecycledValues&) = delete;
    ~RecycledValues() {
        for (T* value : free_) delete value;
    }

    // An empty value, owned by the caller.
    T* take() {
        if (free_.empty()) return new T;
        T* value = free_.back();
        free_.pop_back();
        return value;
    }
    // Takes `value` back (null is ignored).
    void give(T* value) {
        if (!value) return;
        value->clear();
        free_.push_back(value);
    }

  private:
    std::vector<T*> free_;  // at most as many as were alive at once
};

// Identifier texts (made by the scanner) and argument lists.
RecycledValues<std::string>& recycledTexts();
RecycledValues<std::vector<TERM>>& recycledTermLists();
