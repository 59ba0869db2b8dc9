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

GATOM groundSpecialAtom(const char* name) { return GATOM(ATOM(name, {}, PREDICATE_NAMES::IDB_PREDICATE)); }

}  // namespace

void classifyPlanAtoms() {
    fluentMask.assign(groundAtomCount, 0);
    actionMask.assign(groundAtomCount, 0);
    costMask.assign(groundAtomCount, 0);
    for (unsigned i = 0; i < groundAtomCount; ++i) {
        std::string_view name = GroundAtoms[i].getName();
        if (isFluent(name.starts_with("-") ? name.substr(1) : name))
            fluentMask[i] = 1;
        else if (isAction(name))
            actionMask[i] = 1;
        else if (actionCostsUsed && name.starts_with("$costs_"))
            costMask[i] = 1;
    }
    absAtom = groundSpecialAtom("$abs");
    goalAtom = groundSpecialAtom("$goal");
}

GATOMSET markPlanAtoms(const GINTERPRET& model) {
    GATOMSET plan;
    for (unsigned i = 0; i < groundAtomCount; ++i) {
        if (actionMask[i] && isTrueIn(model, i)) plan.push_back(i);
    }
    return plan;
}

int timeOfAtom(const ATOM& atom) {
    const unsigned arity = atom.getArity();
    if (arity == 0 || !atom.getParam(arity - 1).isInteger()) return -1;
    return atom.getParam(arity - 1).getInt();
}
