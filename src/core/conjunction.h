// TCONJUNCTION: a rule body. All positive literals come before all negative ones;
// within each half literals keep the order in which they were added.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

template <class L>
class TCONJUNCTION {
  public:
    using iterator = typename std::vector<L>::iterator;
    using const_iterator = typename std::vector<L>::const_iterator;

    TCONJUNCTION() = default;

    // A positive literal goes after the last positive one, a negative one to the end.
    void add(const L& literal) { insert(L(literal)); }
    void add(L&& literal) { insert(std::move(literal)); }

    // Adds the literal unless an equal one is already in its half.
    void addUnique(const L& literal) {
        const_iterator from = literal.negative ? firstNegative() : begin();
        const_iterator to = literal.negative ? end() : firstNegative();
        for (const_iterator i = from; i != to; ++i) {
            if (*i == literal) return;
        }
        add(literal);
    }

    // Removes one literal; the halves keep their order.
    iterator erase(const_iterator position) {
        if (position < firstNegative()) --positiveCount_;
        return literals_.erase(position);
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

    std::vector<L> literals_;   // positive half, then negative half
    size_t positiveCount_ = 0;  // length of the positive half
};
