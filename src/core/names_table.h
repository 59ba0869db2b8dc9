// Owned names and the tables that give names (and integers) consecutive indices.
// An index, once given, keeps its meaning for the whole run: entries are never
// removed, and index -> value is one array access.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/hashing.h"
#include "core/intern_index.h"

// One owned, zero-terminated name. Ordered and compared byte-wise.
class NAMES_ITEM {
  public:
    explicit NAMES_ITEM(std::string_view name);
    NAMES_ITEM(const NAMES_ITEM& other) : NAMES_ITEM(other.view()) {}
    NAMES_ITEM(NAMES_ITEM&& other)
    noexcept : name_(std::exchange(other.name_, nullptr)), length_(other.length_) {}
    NAMES_ITEM& operator=(NAMES_ITEM other) noexcept {
        std::swap(name_, other.name_);
        std::swap(length_, other.length_);
        return *this;
    }
    ~NAMES_ITEM() { delete[] name_; }

    const char* c_str() const { return name_; }
    std::string_view view() const { return {name_, length_}; }

    // The name with a leading "-" added; a name that already begins with "-" is returned unchanged.
    std::string getNegativeName() const;

    friend bool operator<(const NAMES_ITEM& a, const NAMES_ITEM& b) { return a.view() < b.view(); }
    friend bool operator==(const NAMES_ITEM& a, const NAMES_ITEM& b) { return a.view() == b.view(); }

  private:
    char* name_;     // owned copy of the name, zero-terminated
    size_t length_;  // bytes before the terminator
};

// Hash and equality for hash maps keyed by a name; transparent, so a map can be
// searched with a plain string without building a NAMES_ITEM.
struct NAMES_ITEM_hasher {
    using is_transparent = void;
    size_t operator()(std::string_view name) const { return hashBytes(name); }
    size_t operator()(const NAMES_ITEM& name) const { return hashBytes(name.view()); }
};
struct NAMES_ITEM_equal {
    using is_transparent = void;
    static std::string_view v(std::string_view s) { return s; }
    static std::string_view v(const NAMES_ITEM& s) { return s.view(); }
    template <class A, class B>
    bool operator()(const A& a, const B& b) const {
        return v(a) == v(b);
    }
};

// How a NAMESTABLE stores, hashes and compares its keys.
template <class KEY>
struct NamesTableKey;

template <>
struct NamesTableKey<NAMES_ITEM> {
    using Lookup = std::string_view;
    static uint32_t hash(std::string_view key) { return uint32_t(hashBytes(key)); }
    static bool equal(const NAMES_ITEM& stored, std::string_view key) { return stored.view() == key; }
    static NAMES_ITEM make(std::string_view key) { return NAMES_ITEM(key); }
};

// The hash of an integer is a bijection of the 32-bit values, so equal hashes mean
// equal integers: a probe never needs to read the stored value.
template <>
struct NamesTableKey<int> {
    using Lookup = int;
    static uint32_t hash(int key) {
        uint32_t h = uint32_t(key);  // each step below can be undone
        h ^= h >> 16;
        h *= 0x85EBCA6Bu;
        h ^= h >> 13;
        h *= 0xC2B2AE35u;
        h ^= h >> 16;
        return h;
    }
    static bool equal(int, int) { return true; }  // called only for equal hashes
    static int make(int key) { return key; }
};

// Bidirectional table: key -> index by hashing, index -> key by one array access.
// Indices are consecutive from the first index, in order of first appearance.
template <class KEY>
class NAMESTABLE {
  public:
    using Traits = NamesTableKey<KEY>;
    using Lookup = typename Traits::Lookup;

    explicit NAMESTABLE(unsigned first = 0) : first_(first) {}

    // The index of `key`, giving it the next index when it is new.
    unsigned intern(Lookup key) { return internNew(key).first; }

    // (index, true when the key was new).
    std::pair<unsigned, bool> internNew(Lookup key) {
        auto [position, added] = index_.insert(Traits::hash(key), uint32_t(keys_.size()),
                                               [&](uint32_t p) { return Traits::equal(keys_[p], key); });
        if (added) keys_.push_back(Traits::make(key));
        return {first_ + position, added};
    }

    // (index, true) for a known key, (0, false) otherwise; never adds anything.
    std::pair<unsigned, bool> find(Lookup key) const {
        uint32_t position =
            index_.find(Traits::hash(key), [&](uint32_t p) { return Traits::equal(keys_[p], key); });
        if (position == InternIndex::NONE) return {0, false};
        return {first_ + position, true};
    }

    // Gives the entry at `index` the new key `key`, which must not be in the table;
    // from then on `key` finds the index and the old key finds nothing.
    void rename(unsigned index, Lookup key) {
        const uint32_t position = index - first_;
        keys_[position] = Traits::make(key);
        index_.insert(Traits::hash(key), position, [](uint32_t) { return false; });
    }

    const KEY& operator[](unsigned index) const { return keys_[index - first_]; }

    unsigned size() const { return unsigned(keys_.size()); }
    unsigned firstIndex() const { return first_; }
    unsigned nextIndex() const { return first_ + size(); }

  private:
    std::vector<KEY> keys_;  // by index - first_
    InternIndex index_;      // key -> position in keys_
    unsigned first_;         // index of the first entry
};

// Integers of the program, keyed by value; an integer term holds its index here.
using INTEGER_TABLE = NAMESTABLE<int>;

extern NAMESTABLE<NAMES_ITEM> SymbolicConstants;
extern INTEGER_TABLE IntegerConstants;
