// The translation of the planning problem into a program whose answer sets are
// the plans: the background knowledge stays as it is; declarations, causation
// rules, action costs and bounds become rules with time arguments; time facts and
// the goal fix the plan length.
#include "frontends/planning/action_bounds.h"
#include "frontends/planning/action_costs.h"
#include "frontends/planning/background_checks.h"
#include "frontends/planning/executability.h"
#include "frontends/planning/planning.h"
#include "frontends/planning/planning_model.h"
#include "frontends/planning/rule_translation.h"
#include "frontends/planning/time_and_goal.h"

void translatePlanningProblem() {
    checkBackgroundKnowledge();
    const bool cyclic = actionDependenciesCyclic();
    translateActionCosts();
    if (cyclic) rewriteExecutability();
    for (KRULE& rule : PlanningRules) {
        addDeclarationTyping(rule);
        translateRule(rule);
    }
    boundActionsPerStep();
    fixPlanLength();
    addTimeFacts();
    translateGoal();
    internSpecialAtoms();
}
