/*
 * Writes the atoms of an answer set as comma-separated text, set by set, after testing each
 * non-empty set's predicate once against the internal flag and the filters.
 */
#include "core/shown_atoms.h"

#include "core/globals.h"
#include "core/option_cells.h"
#include "core/text_forms.h"

bool isPredicateShown(unsigned predicate) {
    if (PredicateNames.isInternal(predicate)) return false;
    if (FilterNames.empty() && PositiveFilterNames.empty()) return true;
    std::string_view name = PredicateNames.getItem(predicate).view();
    const bool negated = name.starts_with('-');
    // A name in FilterNames matches both signs, so "p" shows p and -p; in PositiveFilterNames it
    // shows p alone.
    if (FilterNames.contains(negated ? name.substr(1) : name)) return true;
    return !negated && PositiveFilterNames.contains(name);
}

// Under objects the first argument of an atom whose predicate also occurs with the
// opposite strong negation is its object identifier, which is left out.
void appendShownAtom(std::string& out, const ATOM& atom, unsigned trailing) {
    const unsigned objectID = objectsUsed && atom.occursComplementary() ? 1 : 0;
    if (objectID == 0 && trailing == 0)
        appendAtom(out, atom);
    else
        atom.appendTrimmed(out, objectID, trailing);
}

bool VATOMSET::appendCensored(PiecewiseOutput& out, bool separatorDue) const {
    for (unsigned predicate = 0; predicate < sets_.size(); ++predicate) {
        const ATOMSET& atoms = sets_[predicate];
        if (atoms.empty() || !isPredicateShown(predicate)) continue;
        for (const ATOM& atom : atoms) {
            // The separator goes before an atom, never after, and the flag is returned so that a
            // following call can continue the same list.
            if (separatorDue) out.text() += ", ";
            appendShownAtom(out.text(), atom);
            // Text shorter than a piece stays in `out` on return, so the caller has to flush it.
            out.pieceMayBeDone();
            separatorDue = true;
        }
    }
    return separatorDue;
}
