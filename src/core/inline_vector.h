// InlineVector: a vector of trivially copyable elements that keeps up to N of them
// in place and moves to the heap only beyond that. Ground bodies are mostly short,
// and a program has many of them: kept in place they cost no allocation to make,
// copy or free. Unlike std::vector, moving the container moves short contents, so
// no pointer into it outlives a move.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

template <class T, uint32_t N>
class InlineVector {
    static_assert(std::is_trivially_copyable_v<T> && N > 0);

  public:
    using value_type = T;
    using iterator = T*;
    using const_iterator = const T*;

    InlineVector() noexcept = default;
    InlineVector(const InlineVector& other) { assignFrom(other); }
    InlineVector(InlineVector&& other) noexcept { takeFrom(other); }
    InlineVector& operator=(const InlineVector& other) {
        if (this != &other) {
            size_ = 0;
            assignFrom(other);
        }
        return *this;
    }
    InlineVector& operator=(InlineVector&& other) noexcept {
        if (this != &other) {
            release();
            takeFrom(other);
        }
        return *this;
    }
    ~InlineVector() { release(); }

    T* begin() { return data(); }
    T* end() { return data() + size_; }
    const T* begin() const { return data(); }
    const T* end() const { return data() + size_; }
    T* data() { return onHeap() ? heap_ : local(); }
    const T* data() const { return onHeap() ? heap_ : local(); }

    T& operator[](size_t i) { return data()[i]; }
    const T& operator[](size_t i) const { return data()[i]; }
    T& front() { return data()[0]; }
    const T& front() const { return data()[0]; }
    T& back() { return data()[size_ - 1]; }
    const T& back() const { return data()[size_ - 1]; }
    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }

    void clear() { size_ = 0; }
    void reserve(size_t capacity) {
        if (capacity > capacity_) grow(capacity);
    }

    void push_back(const T& pushed) {
        const T value = pushed;  // `pushed` may lie in this container
        if (size_ == capacity_) grow(size_t(capacity_) * 2);
        data()[size_++] = value;
    }

    // Inserts before `position`; returns the new element's place.
    T* insert(const T* position, const T& inserted) {
        const T value = inserted;  // `inserted` may lie in this container
        const size_t at = size_t(position - data());
        if (size_ == capacity_) grow(size_t(capacity_) * 2);
        T* items = data();
        std::memmove(static_cast<void*>(items + at + 1), items + at, (size_ - at) * sizeof(T));
        items[at] = value;
        ++size_;
        return items + at;
    }

    T* erase(const T* position) { return erase(position, position + 1); }
    T* erase(const T* first, const T* last) {
        T* items = data();
        const size_t from = size_t(first - items), to = size_t(last - items);
        std::memmove(static_cast<void*>(items + from), items + to, (size_ - to) * sizeof(T));
        size_ -= uint32_t(to - from);
        return items + from;
    }

  private:
    bool onHeap() const { return capacity_ > N; }
    T* local() { return reinterpret_cast<T*>(local_); }
    const T* local() const { return reinterpret_cast<const T*>(local_); }

    void grow(size_t capacity) {
        if (capacity > UINT32_MAX) throw std::bad_alloc();
        T* larger = static_cast<T*>(std::malloc(capacity * sizeof(T)));
        if (!larger) throw std::bad_alloc();
        std::memcpy(static_cast<void*>(larger), data(), size_ * sizeof(T));
        release();
        heap_ = larger;
        capacity_ = uint32_t(capacity);
    }

    void release() {
        if (onHeap()) std::free(heap_);
        capacity_ = N;
    }

    // Copies the elements of `other` into this container, which holds none.
    void assignFrom(const InlineVector& other) {
        reserve(other.size_);
        std::memcpy(static_cast<void*>(data()), other.data(), other.size_ * sizeof(T));
        size_ = other.size_;
    }

    // Takes the contents of `other` (this container owns no heap storage) and
    // leaves `other` empty.
    void takeFrom(InlineVector& other) {
        if (other.onHeap()) {
            heap_ = other.heap_;
            capacity_ = other.capacity_;
            other.capacity_ = N;
        } else {
            std::memcpy(local_, other.local_, other.size_ * sizeof(T));
        }
        size_ = other.size_;
        other.size_ = 0;
    }

    union {
        T* heap_;
        alignas(T) unsigned char local_[N * sizeof(T)];  // the elements while capacity_ == N
    };
    uint32_t size_ = 0;
    uint32_t capacity_ = N;
};
