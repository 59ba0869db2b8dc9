/*
 * Sorts the ground atoms into fluents, actions and costs once, so that later passes test a mask by
 * atom index instead of comparing names. classifyPlanAtoms must run after grounding has produced
 * the atoms and before markPlanAtoms, which walks the action list it fills.
 */
#include "frontends/planning/plan_atoms.h"

#include <string_view>

#include "core/option_cells.h"
#include "frontends/planning/planning_model.h"

AtomMask fluentMask;
AtomMask actionMask;
AtomMask costMask;
GATOM absAtom;
GATOM goalAtom;

namespace {

std::vector<unsigned> actionAtoms;  // the atoms of actionMask, ascending

GATOM groundSpecialAtom(const char* name) { return GATOM(ATOM(name, {}, PREDICATE_NAMES::IDB_PREDICATE)); }

}  // namespace

void classifyPlanAtoms() {
    // The kind of each predicate, then of each atom by its predicate.
    enum Kind : char { OTHER, FLUENT, ACTION, COST };
    // Sized to be indexed by the predicate number itself, including the unused slots below
    // firstIndex.
    std::vector<Kind> kinds(PredicateNames.firstIndex() + PredicateNames.size(), OTHER);
    for (unsigned p = PredicateNames.firstIndex(); p < kinds.size(); ++p) {
        std::string_view name = PredicateNames.getName(p);
        // A strongly negated fluent counts as a fluent too: "-on" is looked up as "on". Action
        // names are looked up unchanged.
        if (isFluent(name.starts_with("-") ? name.substr(1) : name))
            kinds[p] = FLUENT;
        else if (isAction(name))
            kinds[p] = ACTION;
        else if (actionCostsUsed && name.starts_with("$costs_"))
            kinds[p] = COST;
    }
    fluentMask.assign(groundAtomCount, 0);
    actionMask.assign(groundAtomCount, 0);
    costMask.assign(groundAtomCount, 0);
    for (unsigned i = 0; i < groundAtomCount; ++i) {
        switch (kinds[GroundAtoms[i].getPredicate()]) {
            case FLUENT:
                fluentMask[i] = 1;
                break;
            case ACTION:
                actionMask[i] = 1;
                actionAtoms.push_back(i);
                break;
            case COST:
                costMask[i] = 1;
                break;
            case OTHER:
                break;
        }
    }
    absAtom = groundSpecialAtom("$abs");
    goalAtom = groundSpecialAtom("$goal");
}

// Visits only the action atoms, in ascending order, so the plan comes out ascending as well.
GATOMSET markPlanAtoms(const GINTERPRET& model) {
    GATOMSET plan;
    for (unsigned i : actionAtoms) {
        if (isTrueIn(model, i)) plan.push_back(i);
    }
    return plan;
}

// Time is the last argument: move(b,3) gives 3. Atoms without arguments or with a non-integer last
// one give -1, which equals no step counted from 0.
int timeOfAtom(const ATOM& atom) {
    const unsigned arity = atom.getArity();
    if (arity == 0 || !atom.getParam(arity - 1).isInteger()) return -1;
    return atom.getParam(arity - 1).getInt();
}
