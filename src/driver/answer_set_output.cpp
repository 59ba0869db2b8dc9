#include "driver/answer_set_output.h"

#include <ostream>

#include "core/globals.h"
#include "core/option_cells.h"
#include "core/shown_atoms.h"
#include "core/text_forms.h"
#include "input/import_export.h"

void printAnswerSet(std::ostream& out, const VATOMSET* atoms, const GINTERPRET* interpretation) {
    out << "{";
    bool separatorDue = false;
    if (printFacts) separatorDue = EDB.printCensored(out, separatorDue);
    if (atoms) separatorDue = atoms->printCensored(out, separatorDue);
    if (interpretation) {
        // Ground atoms of one predicate tend to be interned together: remember the last decision.
        unsigned lastPredicate = 0;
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
            if (separatorDue) out << ", ";
            printShownAtom(out, atom);
            separatorDue = true;
        }
    }
    out << "}";
    if (exportsPending) {
        processODBCExports(atoms, interpretation);
        exportsPending = 0;
    }
}

void printCostLine(std::ostream& out, const COST* cost) {
    out << "Cost ([Weight:Level]): ";
    if (!cost || cost->levels() == 0) {
        out << "<0>\n";
        return;
    }
    out << "<";
    for (unsigned level = 1; level <= cost->levels(); ++level) {
        if (level > 1) out << ",";
        out << "[";
        printWeight(out, cost->values[level - 1]);
        out << ":" << level << "]";
    }
    out << ">\n";
}
