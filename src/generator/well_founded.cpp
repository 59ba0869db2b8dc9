// The deterministic step: before any choice, falsify the atoms no rule can
// support, fire the rules and constraints of at most one literal, prune the
// weak constraints of one literal against the cost bound, and propagate to a
// fixpoint. "-det" runs only this step and prints what it made true.
#include <iostream>

#include "core/globals.h"
#include "core/option_cells.h"
#include "core/text_forms.h"
#include "generator/model_generator.h"

namespace {

// Atoms of internal predicates are never shown; with "-filter=" or "-pfilter="
// only the atoms of the predicates they name.
bool isShownAtom(const ATOM& atom) {
    if (PredicateNames.isInternal(atom.getPredicate())) return false;
    if (FilterNames.empty() && PositiveFilterNames.empty()) return true;
    const std::string_view name = atom.getName();
    const bool negated = !name.empty() && name[0] == '-';
    if (FilterNames.count(negated ? name.substr(1) : name)) return true;
    return !negated && PositiveFilterNames.count(name);
}

}  // namespace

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

    for (GroundRule& r : *groundRules) {
        const int open = int(r.undefinedHead + r.undefinedPositiveBody + r.undefinedNegativeBody) -
                         int(r.mbtPositiveBody);
        if (open <= 1 && !Propagate_DeriveFromRule(r, I)) return false;
    }
    for (GroundConstraint& k : *groundConstraints) {
        if (k.undefinedPositive + k.undefinedNegative <= 1 && !Propagate_DeriveFromConstraint(k, I)) return false;
    }
    for (unsigned w = 0; w < groundWeakConstraints->size(); ++w) {
        const GroundWeakConstraint& k = (*groundWeakConstraints)[w];
        if (k.undefinedPositive + k.undefinedNegative == 1 && tooHighWith(I.cost, w))
            Propagate_DeriveFromConstraint(k, I);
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
    std::cout << "{";
    bool printed = false;
    // TODO(merge pipeline): VATOMSET::printCensored
    auto printSet = [&](const VATOMSET& set) {
        for (const ATOMSET& atoms : set) {
            for (const ATOM& atom : atoms) {
                if (!isShownAtom(atom)) continue;
                if (printed) std::cout << ", ";
                std::cout << atom;
                printed = true;
            }
        }
    };
    if (printFacts && edb) printSet(*edb);
    if (trueAtoms) printSet(*trueAtoms);
    for (unsigned a = 0; a < atomCount; ++a) {
        if (!isTrue(I.values[a]) || !isShownAtom(GroundAtoms[a])) continue;
        if (printed) std::cout << ", ";
        std::cout << GATOM(a);
        printed = true;
    }
    std::cout << "}";
}
