// ComponentPlan: what the grounder reads of the non-ground dependency graph: the
// components in evaluation order, the component of every predicate, the member
// predicates of each component and each component's rules (exit rules first).
#pragma once

#include <cstddef>
#include <vector>

#include "core/atom.h"
#include "core/literal.h"
#include "core/rule.h"
#include "depgraph/depgraph.h"

using RULE = TRULE<ATOM, TLITERAL<ATOM>>;

struct ComponentPlan {
    static constexpr unsigned NO_COMPONENT = ~0u;

    // The rules of one component: exit rules before `split`, recursive rules from it.
    struct Program {
        std::vector<const RULE*> rules;  // not owned; they live in the global rule vector
        size_t split = 0;                // number of exit rules
    };

    std::vector<unsigned> componentOf;           // by predicate index; NO_COMPONENT: none
    std::vector<std::vector<unsigned>> members;  // per component, its predicates ascending
    std::vector<Program> programs;               // per component

    unsigned componentCount() const { return unsigned(members.size()); }
    bool hasComponent(unsigned predicate) const {
        return predicate < componentOf.size() && componentOf[predicate] != NO_COMPONENT;
    }
};

// The plan of the non-ground dependency graph, for the predicates registered now.
ComponentPlan planOf(const DEPGRAPH<ATOM>& graph);
