/*
 * Keeps atoms sorted lazily: add either extends the sorted part or leaves the atom waiting, and
 * the reads here sort waiting atoms in first. Comparing two sets sorts both, since equal sets may
 * store their atoms in different orders until then. VATOMSET picks a set by predicate index;
 * setFor may grow the vector, find never does.
 */
#include "core/atom_set.h"

#include <algorithm>

void ATOMSET::add(ATOM&& atom) {
    changed();
    // Once an atom waits, back() need not be the greatest, so later atoms wait too until the next
    // sortIn.
    if (sortedCount_ == atoms_.size()) {
        const int order = atoms_.empty() ? -1 : compareAtoms(atoms_.back(), atom);
        if (order == 0) return;
        if (order < 0) {
            atoms_.push_back(std::move(atom));
            ++sortedCount_;
            return;
        }
    }
    atoms_.push_back(std::move(atom));
    // With 10 sorted atoms, 4106 may wait; the 4107th triggers the sort.
    if (atoms_.size() - sortedCount_ > sortedCount_ + WAITING_SLACK) sortIn();
}

void ATOMSET::sortIn() const {
    const auto sortedEnd = atoms_.begin() + std::ptrdiff_t(sortedCount_);
    std::sort(sortedEnd, atoms_.end());
    const auto waitingEnd = std::unique(sortedEnd, atoms_.end());
    // Leftovers of unique past waitingEnd stay out of the merge; the erase below drops them too.
    std::inplace_merge(atoms_.begin(), sortedEnd, waitingEnd);
    // The merge is stable: of two equal atoms the one sorted in earlier stays.
    atoms_.erase(std::unique(atoms_.begin(), waitingEnd), atoms_.end());
    sortedCount_ = atoms_.size();
}

bool ATOMSET::contains(const ATOM& atom) const {
    sortInWaiting();
    return std::binary_search(atoms_.begin(), atoms_.end(), atom);
}

bool operator==(const ATOMSET& a, const ATOMSET& b) {
    a.sortInWaiting();
    b.sortInWaiting();
    return a.atoms_ == b.atoms_;
}

std::strong_ordering operator<=>(const ATOMSET& a, const ATOMSET& b) {
    a.sortInWaiting();
    b.sortInWaiting();
    return std::lexicographical_compare_three_way(a.atoms_.begin(), a.atoms_.end(), b.atoms_.begin(), b.atoms_.end(),
                                                  [](const ATOM& x, const ATOM& y) { return compareAtoms(x, y) <=> 0; });
}

ATOMSET& VATOMSET::setFor(unsigned predicate) {
    // Growth can move the sets, which ends references returned by earlier calls.
    extendTo(std::max(PredicateNames.size(), predicate + 1));
    return sets_[predicate];
}

void VATOMSET::find(const ATOM& atom, ATOMSET::FIND_RESULT& result) const {
    // Shared by every look-up beyond the vector; lives until exit.
    static const ATOMSET noAtoms;
    const unsigned predicate = atom.getPredicate();
    const ATOMSET& set = predicate < sets_.size() ? sets_[predicate] : noAtoms;
    result.name = &PredicateNames.getItem(predicate);
    result.begin = set.begin();
    result.end = set.end();
}
