// INDEX_LISTS: many short lists of unsigned indices stored back to back (the
// compressed-row layout): one offset array and one item array, whatever the number
// of lists. Graphs of millions of ground atoms keep their successor lists and
// component member lists this way instead of one heap vector per list.
#pragma once

#include <cstddef>
#include <span>
#include <utility>
#include <vector>

class INDEX_LISTS {
  public:
    // List k, items in the order they were added.
    std::span<const unsigned> operator[](size_t k) const {
        return {items_.data() + offsets_[k], items_.data() + offsets_[k + 1]};
    }
    size_t size() const { return offsets_.size() - 1; }
    size_t totalItems() const { return items_.size(); }

    // Lists 0 to lists - 1 from (list, item) pairs, each list in the order of the pairs.
    void assign(size_t lists, std::span<const std::pair<unsigned, unsigned>> pairs) {
        startCounting();
        for (const auto& [list, item] : pairs) count(list);
        startFilling(lists);
        for (const auto& [list, item] : pairs) add(list, item);
    }

    // Building happens in two passes over the same sequence of additions: first
    // every addition is counted, then, after startFilling, added in the same order.
    void startCounting() {
        offsets_.assign(1, 0);
        items_.clear();
    }
    void count(size_t list) {
        if (list + 2 > offsets_.size()) offsets_.resize(list + 2, 0);
        ++offsets_[list + 1];
    }
    // `lists` is at least one more than the highest list counted.
    void startFilling(size_t lists) {
        offsets_.resize(lists + 1, 0);
        for (size_t k = 1; k < offsets_.size(); ++k) offsets_[k] += offsets_[k - 1];
        items_.resize(offsets_.back());
        // While filling, offsets_[k + 1] is the fill position of list k.
        for (size_t k = offsets_.size() - 1; k > 0; --k) offsets_[k] = offsets_[k - 1];
    }
    void add(size_t list, unsigned item) { items_[offsets_[list + 1]++] = item; }

  private:
    std::vector<size_t> offsets_{0};  // list k spans [offsets_[k], offsets_[k + 1]) of items_
    std::vector<unsigned> items_;     // all lists, one after the other
};
