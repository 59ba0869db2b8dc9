// DuplicateFilter: the duplicate test for building a rule head or body, linear in
// the length of the list overall. A short list is scanned. Past a few elements the
// filter keeps the hash of every element of the list, and only an element whose
// hash was seen before is compared with the list.
//
// Use: reset() when a new list begins; ask isNew(list, element) before each
// addition, and add the element exactly when the answer is true (the filter takes
// the list as it finds it when the list first grows long, and from then on counts
// on knowing every element added).
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <unordered_set>

template <class T, class HASH>
class DuplicateFilter {
  public:
    void reset() {
        if (!hashes_.empty()) hashes_.clear();
    }

    // Whether no element of `list` equals `element`.
    template <class LIST>
    bool isNew(const LIST& list, const T& element) {
        if (list.size() < SCAN_LIMIT) return std::find(list.begin(), list.end(), element) == list.end();
        if (hashes_.empty()) {
            for (const T& earlier : list) hashes_.insert(HASH()(earlier));
        }
        return hashes_.insert(HASH()(element)).second ||
               std::find(list.begin(), list.end(), element) == list.end();
    }

  private:
    static constexpr size_t SCAN_LIMIT = 16;  // lists shorter than this are scanned

    std::unordered_set<uint64_t> hashes_;  // of every element of the list, once it is long
};
