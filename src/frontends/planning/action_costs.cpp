/*
 * Writes two statements as text for each declaration with costs and hands them to
 * parseTranslation: first the weak constraint over a "$costs_" atom, then the rule that derives
 * that atom. Both use the same atom text, so their arguments agree by construction.
 */
#include "frontends/planning/action_costs.h"

#include <algorithm>
#include <sstream>

#include "frontends/planning/planning_messages.h"
#include "frontends/planning/planning_model.h"
#include "frontends/planning/program_text.h"

namespace {

// Costs of "time" are the step after the action, which needs the next time.
bool usesNextTime(const KRULE& declaration) {
    if (declaration.costs.find("T$1") != std::string::npos) return true;
    return std::any_of(declaration.afterPart.begin(), declaration.afterPart.end(), [](const KLITERAL& literal) {
        const KPARAMS& params = literal.atom.params;
        return std::find(params.begin(), params.end(), "T$1") != params.end();
    });
}

// The costs text splits at its first colon: "W:1" gives cost W and level 1.
void translateCosts(const KRULE& declaration) {
    const KATOM& action = *declaration.head;
    const size_t colon = declaration.costs.find(':');
    const std::string cost = declaration.costs.substr(0, colon);
    const std::string level = declaration.costs.substr(colon + 1);
    KPARAMS arguments = action.params;
    arguments.push_back("T$");

    // Cost comes last, after the level if levels are used: $costs_a(X,T$,V,W). Carrying the level
    // in the atom binds a variable level in the weak constraint, whose body has no other atom.
    KPARAMS costArguments = arguments;
    if (costLevelsUsed) costArguments.push_back(level);
    costArguments.push_back(cost);
    const std::string costAtom = atomText("$costs_" + action.name, costArguments);

    std::ostringstream text;
    text << ":~ " << costAtom;
    // Only variables need the test at run time; a constant is written as it stands.
    if (isVariableText(cost)) text << ", 0 < " << cost;
    if (isVariableText(level)) text << ", 0 < " << level;
    text << ". [" << declaration.costs << "]";
    parseTranslation(text, planning_messages::kDeclarationNotTranslated, declaration);

    text << costAtom << " :- " << (action.negated ? "-" : "") << atomText(action.name, arguments);
    if (!declaration.ifPart.empty()) {
        text << ", ";
        print_list(text, declaration.ifPart, ",");
    }
    if (!declaration.afterPart.empty()) {
        text << ", ";
        print_list(text, declaration.afterPart, ",");
    }
    // Without this atom nothing would tie T$1 to the step after T$.
    if (usesNextTime(declaration)) text << ", $nexttime(T$,T$1)";
    text << ".";
    parseTranslation(text, planning_messages::kDeclarationNotTranslated, declaration);
}

}  // namespace

void translateActionCosts() {
    for (const KRULE& declaration : PlanningDeclarations) {
        if (!declaration.costs.empty()) translateCosts(declaration);
    }
}
