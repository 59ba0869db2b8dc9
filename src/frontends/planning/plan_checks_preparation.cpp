// After grounding: the classification of the ground atoms, the constraint that
// keeps every plan free of abnormal transitions, and the warning for domains that
// are probably not mux-stratified (the secure checks assume they are).
#include <iostream>

#include "core/globals.h"
#include "core/option_cells.h"
#include "frontends/planning/mux_stratification.h"
#include "frontends/planning/plan_atoms.h"
#include "frontends/planning/planning.h"
#include "frontends/planning/planning_messages.h"

namespace {

// ":- $abs." When grounding already derived "$abs" (a forbidden transition from a
// state fixed by the facts), the constraint is violated as it stands: no plan.
void forbidAbnormalTransitions() {
    GroundConstraint constraint;
    const ATOM& abnormal = absAtom.getAtom();
    if (!GroundInterpretation.trueAtoms.contains(abnormal)) constraint.add(TLITERAL<GATOM>(false, absAtom));
    GroundConstraints.push_back(std::move(constraint));
}

// The rules with a body whose first head atom is a fluent at step s + 1, per step s.
std::vector<std::vector<const GroundRule*>> rulesPerStep() {
    std::vector<std::vector<const GroundRule*>> steps(planLength);
    for (const GroundRule& rule : GroundRules) {
        const unsigned head = rule.head->front().getIndex();
        if (!rule.body || !fluentMask[head]) continue;
        const int time = timeOfAtom(GroundAtoms[head]);
        if (time > 0 && time <= planLength) steps[time - 1].push_back(&rule);
    }
    return steps;
}

void warnIfNotMuxStratified() {
    const auto steps = rulesPerStep();
    for (int s = planLength - 1; s >= 0; --s) {
        if (!isMuxStratified(steps[s], s)) {
            std::cerr << planning_messages::kNotMuxStratified << std::endl;
            return;
        }
    }
}

}  // namespace

void preparePlanChecks() {
    classifyPlanAtoms();
    forbidAbnormalTransitions();
    // Only the secure check and the dialogue's check rely on mux-stratification;
    // optimistic plans never reach it.
    const bool checksRun = (planningMode & (1 | 4)) && !(planningMode & 2);
    if (checksRun && !isStratified(GroundRules)) warnIfNotMuxStratified();
}
