// The deterministic step: before any choice, falsify the atoms no rule can
// support, fire the rules and constraints of at most one literal, prune the
// weak constraints of one literal against the cost bound, and propagate to a
// fixpoint. "-det" runs only this step and prints what it made true.
#include <iostream>
#include <string>

#include "core/globals.h"
#include "core/option_cells.h"
#include "core/shown_atoms.h"
#include "core/text_forms.h"
#include "generator/model_generator.h"

bool MODEL_GENERATOR::WellFounded(GINTERPRET& I) {
    if (!optimumFound) {
        bestCost = std::make_unique<COST>(costBound);
        if (costBoundGiven) optimumFound = true;
    }

    for (unsigned a = 0; a < atomCount; ++a) {
        if (supportCount[a] != 0 || isAggregateAtom(a)) continue;
        const bool occursElsewhere =
            !positiveBodyOccurrences[a].empty() || !negativeBodyOccurrences[a].empty() ||
            !positiveConstraintOccurrences[a].empty() || !negativeConstraintOccurrences[a].empty() ||
            !positiveWeakConstraintOccurrences[a].empty() || !negativeWeakConstraintOccurrences[a].empty() ||
            aggregateElementOffsets[a] != aggregateElementOffsets[a + 1];
        if (occursElsewhere) {
            assign(I, a, FALSE);
        } else {
            // Nothing reads the atom: its value is set without propagation.
            if (I.recordTrail) I.trail.emplace_back(int(a), I.values[a]);
            I.values[a] = FALSE;
        }
    }

    for (uint32_t r = 0; r < ruleTable.state.size(); ++r) {
        const RuleState& c = ruleTable.state[r];
        const int open = int(c.undefinedHead + c.undefinedPositiveBody + c.undefinedNegativeBody) -
                         int(c.mbtPositiveBody);
        if (open <= 1 && !Propagate_DeriveFromRule(r, I)) return false;
    }
    for (uint32_t k = 0; k < constraintTable.counts.size(); ++k) {
        if (constraintTable.counts[k].open() <= 1 && !Propagate_DeriveFromConstraint(constraintTable, k, I))
            return false;
    }
    for (uint32_t w = 0; w < weakConstraintTable.counts.size(); ++w) {
        if (weakConstraintTable.counts[w].open() == 1 && tooHighWith(I.cost, w))
            Propagate_DeriveFromConstraint(weakConstraintTable, w, I);
    }
    return Propagate(I);
}

void MODEL_GENERATOR::runDeterministic() {
    totalTimer.start();
    firstAnswerSetTimer.start();
    GINTERPRET I(atomCount, levels);
    I.recordTrail = false;
    initialisationTimer.start();
    bool ok = initialiseDataStructures(I);
    initialisationTimer.stop();
    if (ok) {
        wellFoundedTimer.start();
        ok = WellFounded(I);
        wellFoundedTimer.stop();
    }
    wellFoundedInconsistent = !ok;
    if (ok)
        printDeterministicModel(I);
    else
        std::cout << "Inconsistency!";
    std::cout << std::endl;
    reset();
    firstAnswerSetTimer.stop();
    totalTimer.stop();
}

void MODEL_GENERATOR::printDeterministicModel(const GINTERPRET& I) const {
    PiecewiseOutput pieces(std::cout);
    std::string& text = pieces.text();
    text += '{';
    bool printed = false;
    if (printFacts && edb) printed = edb->appendCensored(pieces, printed);
    if (trueAtoms) printed = trueAtoms->appendCensored(pieces, printed);
    for (unsigned a = 0; a < atomCount; ++a) {
        if (!isTrue(I.values[a]) || !isPredicateShown(GroundAtoms[a].getPredicate())) continue;
        if (printed) text += ", ";
        // The same form as the facts above, so that under objects no object
        // identifier shows; "-satlike" keeps its index form.
        if (printGroundAtomsAsIndex && !GroundAtoms[a].isAggregate())
            text += std::to_string(a);
        else
            appendShownAtom(text, GroundAtoms[a]);
        pieces.pieceMayBeDone();
        printed = true;
    }
    text += '}';
    pieces.flush();
}
