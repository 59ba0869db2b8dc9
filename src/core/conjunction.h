// TCONJUNCTION: a rule body. All positive literals come before all negative ones;
// within each half literals keep the order in which they were added.
#pragma once

#include <cstddef>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/duplicate_filter.h"
#include "core/inline_vector.h"

// Literals of ground atoms are small and plain: their bodies, mostly short, keep up
// to three in place. Literals of non-ground atoms own their terms.
template <class L>
using ConjunctionLiterals =
    std::conditional_t<std::is_trivially_copyable_v<L> && sizeof(L) <= 8, InlineVector<L, 3>, std::vector<L>>;

template <class L>
class TCONJUNCTION {
  public:
    using iterator = typename ConjunctionLiterals<L>::iterator;
    using const_iterator = typename ConjunctionLiterals<L>::const_iterator;

    TCONJUNCTION() = default;

    // A positive literal goes after the last positive one, a negative one to the end.
    void add(const L& literal) { insert(L(literal)); }
    void add(L&& literal) { insert(std::move(literal)); }

    // Adds the literal unless an equal one is already in its half (or anywhere: equal
    // literals have equal signs). `duplicates` keeps a long body linear: reset it when
    // the body is started, and add to the body only through it.
    template <class HASH>
    void addUnique(const L& literal, DuplicateFilter<L, HASH>& duplicates) {
        if (duplicates.isNew(*this, literal)) add(literal);
    }
    template <class HASH>
    void addUnique(L&& literal, DuplicateFilter<L, HASH>& duplicates) {
        if (duplicates.isNew(*this, literal)) add(std::move(literal));
    }

    // Removes one literal; the halves keep their order.
    iterator erase(const_iterator position) {
        if (position < firstNegative()) --positiveCount_;
        return literals_.erase(position);
    }
    // Removes, in one pass, every literal for which `drop` holds (called once per
    // literal, in order); the halves keep their order.
    template <class DROP>
    void eraseIf(DROP&& drop) {
        size_t kept = 0, keptPositive = 0;
        for (size_t i = 0; i < literals_.size(); ++i) {
            if (drop(literals_[i])) continue;
            if (i < positiveCount_) ++keptPositive;
            if (kept != i) literals_[kept] = std::move(literals_[i]);
            ++kept;
        }
        literals_.erase(literals_.begin() + std::ptrdiff_t(kept), literals_.end());
        positiveCount_ = keptPositive;
    }

    void clear() {
        literals_.clear();
        positiveCount_ = 0;
    }

    // Literals may be changed in place, but never their sign.
    iterator begin() { return literals_.begin(); }
    iterator end() { return literals_.end(); }
    const_iterator begin() const { return literals_.begin(); }
    const_iterator end() const { return literals_.end(); }
    // The first negative literal (end() when there is none): [begin, firstNegative)
    // is the positive part, [firstNegative, end) the negative part.
    iterator firstNegative() { return literals_.begin() + positiveCount_; }
    const_iterator firstNegative() const { return literals_.begin() + positiveCount_; }

    L& operator[](size_t i) { return literals_[i]; }
    const L& operator[](size_t i) const { return literals_[i]; }
    size_t size() const { return literals_.size(); }
    bool empty() const { return literals_.empty(); }
    size_t positiveCount() const { return positiveCount_; }
    size_t negativeCount() const { return literals_.size() - positiveCount_; }

  private:
    void insert(L&& literal) {
        if (literal.negative) {
            literals_.push_back(std::move(literal));
        } else {
            literals_.insert(firstNegative(), std::move(literal));
            ++positiveCount_;
        }
    }

    ConjunctionLiterals<L> literals_;  // positive half, then negative half
    size_t positiveCount_ = 0;  // length of the positive half
};
