#include "core/atom_set.h"

#include <algorithm>

ATOMSET& VATOMSET::setFor(unsigned predicate) {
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
