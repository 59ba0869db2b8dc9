/*
 * Copies the dependency graph's components into a plan, keeping the graph's component numbers as
 * indices into members and programs.
 */
#include "grounding/component_plan.h"

#include "core/predicate_names.h"

ComponentPlan planOf(const DEPGRAPH<ATOM>& graph) {
    ComponentPlan plan;
    // Predicates that are not graph nodes keep this marker; ones registered later lie past the
    // end, and hasComponent is false for both.
    plan.componentOf.assign(PredicateNames.size(), ComponentPlan::NO_COMPONENT);
    for (unsigned p = 0; p < PredicateNames.size(); ++p) {
        if (graph.isNode(p)) plan.componentOf[p] = graph.componentOf(p);
    }
    for (unsigned k = 0; k < graph.componentCount(); ++k) {
        const auto members = graph.componentMembers(k);
        plan.members.emplace_back(members.begin(), members.end());
        const TPROGRAM<ATOM>& program = graph.componentPrograms(k);
        plan.programs.push_back({std::vector<const RULE*>(program.begin(), program.end()), program.split()});
    }
    return plan;
}
