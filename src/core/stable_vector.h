// An append-only sequence whose elements never move: storage grows by whole blocks,
// so references stay valid across appends and index access is two loads.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

template <class T, unsigned BLOCK_BITS = 10>
class StableVector {
  public:
    static constexpr uint32_t BLOCK_SIZE = 1u << BLOCK_BITS;

    T& operator[](uint32_t i) { return blocks_[i >> BLOCK_BITS][i & (BLOCK_SIZE - 1)]; }
    const T& operator[](uint32_t i) const { return blocks_[i >> BLOCK_BITS][i & (BLOCK_SIZE - 1)]; }

    template <class V>
    void push_back(V&& value) {
        if (size_ == blocks_.size() * BLOCK_SIZE) blocks_.push_back(std::make_unique<T[]>(BLOCK_SIZE));
        (*this)[size_] = std::forward<V>(value);
        ++size_;
    }

    uint32_t size() const { return size_; }

  private:
    std::vector<std::unique_ptr<T[]>> blocks_;  // full blocks, the last one partly used
    uint32_t size_ = 0;                         // number of elements appended
};
