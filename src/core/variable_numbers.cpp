/*
 * Walks one atom and only ever raises the caller's counter, so successive calls can gather a whole
 * statement.
 */
#include "core/variable_numbers.h"

#include <algorithm>

#include "core/aggregate_atom.h"

void noteVariables(const ATOM& atom, unsigned& highest) {
    auto note = [&](const TERM& t) {
        // Variables 0 and 4 raise a zero counter to 5, enough slots to index by variable number.
        if (t.isVariable()) highest = std::max(highest, t.index + 1);
    };
    if (!atom.isAggregate()) {
        for (unsigned i = 0; i < atom.getArity(); ++i) note(atom.getParam(i));
        return;
    }
    const AGGREGATEATOM& aggregate = atom.getAggregate();
    note(aggregate.lowerGuard);
    note(aggregate.upperGuard);
    if (const AGGREGATEFUNCTION* f = aggregate.getFunction()) {
        for (const TERM& t : f->variables) note(t);
        for (const TLITERAL<ATOM>& l : f->conjunction) noteVariables(l.atom, highest);
    }
}
