/*
 * Writes one answer set, and separately its cost line, to the caller's stream. The answer set is
 * gathered in a text buffer from up to three sources in turn: input facts, the given atom set and
 * the interpretation. One separator flag is handed from source to source, so commas fall only
 * between shown atoms. The buffer is flushed before any pending export runs.
 */
#include "driver/answer_set_output.h"

#include <ostream>
#include <string>

#include "core/globals.h"
#include "core/option_cells.h"
#include "core/shown_atoms.h"
#include "core/text_forms.h"
#include "input/import_export.h"

void printAnswerSet(std::ostream& out, const VATOMSET* atoms, const GINTERPRET* interpretation) {
    PiecewiseOutput pieces(out);
    std::string& text = pieces.text();
    text += '{';
    bool separatorDue = false;
    if (printFacts) separatorDue = EDB.appendCensored(pieces, separatorDue);
    if (atoms) separatorDue = atoms->appendCensored(pieces, separatorDue);
    if (interpretation) {
        // Ground atoms of one predicate tend to be interned together: remember the last decision.
        unsigned lastPredicate = 0;
        // The decided flag is needed because 0 could also be a real predicate number: without it,
        // such a first atom would match lastPredicate and be hidden unchecked.
        bool lastShown = false, decided = false;
        for (unsigned i = 0; i < interpretationSize; ++i) {
            if (!isTrue(interpretation->values[i])) continue;
            const ATOM& atom = GroundAtoms[i];
            if (!decided || atom.getPredicate() != lastPredicate) {
                lastPredicate = atom.getPredicate();
                lastShown = isPredicateShown(lastPredicate);
                decided = true;
            }
            if (!lastShown) continue;
            if (separatorDue) text += ", ";
            appendShownAtom(text, atom);
            pieces.pieceMayBeDone();
            separatorDue = true;
        }
    }
    text += '}';
    pieces.flush();
    if (exportsPending) {
        processODBCExports(atoms, interpretation);
        exportsPending = 0;
    }
}

void printCostLine(std::ostream& out, const COST* cost) {
    out << "Cost ([Weight:Level]): ";
    const unsigned highest = CostLevelTable.highest();
    if (!cost || highest == 0) {
        out << "<0>\n";
        return;
    }
    out << "<";
    // Kept levels must come in ascending order. With highest level 3 and levels 1 and 3 kept,
    // level 1 takes values[0], level 2 prints 0 and level 3 takes values[1].
    unsigned next = 0;  // the next value of the cost, for the next kept level
    for (unsigned level = 1; level <= highest; ++level) {
        if (level > 1) out << ",";
        const bool kept = next < cost->levels() && CostLevelTable.levelAt(next) == level;
        out << "[";
        printWeight(out, kept ? cost->values[next++] : 0);
        out << ":" << level << "]";
    }
    out << ">\n";
}
