/*
 * Refuses background knowledge the translation cannot work with, and merely warns when its
 * dependency graph is unstratified or disjunctive. It reads the global program stores and
 * PredicateNames as they are at the call, so it must run before fluents and actions are entered
 * there: a name already present counts as used by the background.
 */
#include "frontends/planning/background_checks.h"

#include <algorithm>
#include <iostream>

#include "core/globals.h"
#include "depgraph/depgraph.h"
#include "frontends/planning/planning_messages.h"
#include "frontends/planning/planning_model.h"
#include "frontends/planning/program_text.h"

using namespace planning_messages;

namespace {

template <class BODY>
bool hasAggregate(const BODY& body) {
    return std::any_of(body.begin(), body.end(), [](const auto& literal) { return literal.atom.isAggregate(); });
}

bool backgroundHasAggregates() {
    for (const auto& constraint : Constraints)
        if (hasAggregate(constraint)) return true;
    // Rules without a body have a null pointer here, hence the test before dereferencing.
    for (const auto& rule : Rules)
        if (rule.body && hasAggregate(*rule.body)) return true;
    return false;
}

void warnIfNotStratified() {
    // The graph is built over predicates, so a negative cycle between predicates warns even if no
    // ground instances form one. The first offending component ends the search, which keeps it to
    // one warning.
    DEPGRAPH<ATOM> graph(Rules, {}, DG_PREDICATE_LEVEL | DG_NEGATIONS_AND_DISJUNCTIONS);
    for (unsigned k = 0; k < graph.componentCount(); ++k) {
        if (!graph.isStratified(k) || graph.isDisjunctive(k)) {
            std::cerr << kBackgroundNotStratified << std::endl;
            return;
        }
    }
}

// Every name of `names` (in name order) and its strongly negated form must be new to the program.
void refuseUsedNames(const PREDICATE_NAMES& names, const char* message) {
    for (unsigned index : names.indicesInNameOrder()) {
        const NAMES_ITEM& name = names.getItem(index);
        if (PredicateNames.find(name.view()).second || PredicateNames.find(name.getNegativeName()).second)
            refuseTranslation(message);
    }
}

}  // namespace

void checkBackgroundKnowledge() {
    if (!WeakConstraints.empty()) refuseTranslation(kBackgroundWeakConstraints);
    if (backgroundHasAggregates()) refuseTranslation(kBackgroundAggregates);
    warnIfNotStratified();
    refuseUsedNames(FluentNames, kFluentNameUsed);
    refuseUsedNames(ActionNames, kActionNameUsed);
}
