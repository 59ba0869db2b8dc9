/*
 * Turns each parsed statement into a KRULE and appends it to the rules or the declarations. A
 * reported error does not stop the function, so one statement can yield several messages. Names
 * must be declared before rules use them as heads, because the checks look them up in the tables
 * filled so far.
 */
#include "frontends/planning/problem_statements.h"

#include <algorithm>

#include "frontends/planning/planning_messages.h"
#include "input/parse_error.h"
#include "input/terms.h"

void addCausationRule(const std::optional<KATOM>& head, const KLITERALS& ifPart, const KLITERALS& afterPart,
                      bool total) {
    using namespace planning_messages;
    if (!head && ifPart.empty() && afterPart.empty()) reportParseError(kEmptyRule);
    if (initialSection && !afterPart.empty()) reportParseError(kDynamicInitialRule);
    if (head && !total && !isFluent(head->name)) reportParseError(kOnlyFluentsCaused);
    KRULE rule;
    rule.initial = initialSection != 0;
    rule.total = total;
    rule.head = head;
    rule.ifPart = ifPart;
    rule.afterPart = afterPart;
    PlanningRules.push_back(std::move(rule));
    // Variable numbering starts afresh with the next statement.
    resetVariableNumbering();
}

void addDeclaration(const KATOM& atom, const KLITERALS& requiresPart, const std::string& costs,
                    const KLITERALS& wherePart) {
    using namespace planning_messages;
    if (!costs.empty() && fluentSection == 1) reportParseError(kFluentCosts);
    for (const std::string& argument : atom.params) {
        if (!isVariableText(argument)) reportParseError(kDeclarationNotVariable);
    }
    // Must come before the name is added below, or every declaration would find itself in use.
    if (isFluent(atom.name) || isAction(atom.name)) reportParseError(kNameInUse);
    const unsigned parameters = unsigned(atom.params.size());
    if (fluentSection == 0) {
        // The extra argument is the time: move(B,L) is registered with arity 3, while
        // maxActionArity counts 2.
        ActionNames.add(atom.name, parameters + 1, PREDICATE_NAMES::IDB_PREDICATE);
        maxActionArity = std::max(maxActionArity, parameters);
    } else {
        FluentNames.add(atom.name, parameters + 1, PREDICATE_NAMES::IDB_PREDICATE);
    }
    KRULE declaration;
    declaration.total = true;
    declaration.declaration = true;
    declaration.costs = costs;
    declaration.head = atom;
    declaration.ifPart = requiresPart;
    declaration.afterPart = wherePart;
    PlanningDeclarations.push_back(std::move(declaration));
    resetVariableNumbering();
}
