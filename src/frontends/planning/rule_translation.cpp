#include "frontends/planning/rule_translation.h"

#include <sstream>

#include "core/option_cells.h"
#include "frontends/planning/planning_messages.h"
#include "frontends/planning/program_text.h"

namespace {

constexpr std::string_view kExecPrefix = "$exec_";

// The declared name behind an atom: "$exec_a" stands for the action a.
std::string_view declaredName(const KATOM& atom) {
    std::string_view name = atom.name;
    if (name.starts_with(kExecPrefix)) name.remove_prefix(kExecPrefix.size());
    return name;
}

const KRULE* findDeclaration(std::string_view name) {
    for (const KRULE& declaration : PlanningDeclarations) {
        if (declaration.head->name == name) return &declaration;
    }
    return nullptr;
}

// The atoms of a rule whose declarations type it.
std::vector<KATOM> atomsToType(const KRULE& rule) {
    std::vector<KATOM> atoms;
    if (rule.head) atoms.push_back(*rule.head);
    for (const KLITERAL& literal : rule.ifPart) {
        if (isFluent(literal.atom.name) && (literal.naf || (languageC() && rule.head)))
            atoms.push_back(literal.atom);
    }
    for (const KLITERAL& literal : rule.afterPart) {
        if (literal.naf && (isAction(literal.atom.name) || isFluent(literal.atom.name)))
            atoms.push_back(literal.atom);
    }
    return atoms;
}

// A requires-literal of `declaration` for the atom x: a declared parameter becomes
// x's argument at its position; another variable V is made x's own, V_ followed by
// the declared name and x's arguments (V_onk for on(k)); constants stay.
KLITERAL typedLiteral(KLITERAL literal, const KRULE& declaration, const KATOM& x, std::string_view name) {
    const KPARAMS& parameters = declaration.head->params;
    const size_t shared = std::min(parameters.size(), x.params.size());
    std::string suffix = "_" + std::string(name);
    for (const std::string& argument : x.params) suffix += argument;
    for (std::string& argument : literal.atom.params) {
        size_t i = 0;
        while (i < shared && parameters[i] != argument) ++i;
        if (i < shared)
            argument = x.params[i];
        else if (isVariableText(argument))
            argument += suffix;
    }
    return literal;
}

bool isTimed(const KATOM& atom) {
    return isAction(atom.name) || isFluent(atom.name) || atom.name.starts_with(kExecPrefix);
}

}  // namespace

void addDeclarationTyping(KRULE& rule) {
    for (const KATOM& x : atomsToType(rule)) {
        const std::string_view name = declaredName(x);
        const KRULE* declaration = findDeclaration(name);
        if (!declaration) continue;
        for (const KLITERAL& requirement : declaration->ifPart)
            rule.ifPart.push_back(typedLiteral(requirement, *declaration, x, name));
    }
}

void translateRule(KRULE& rule) {
    const KRULE original = rule;
    const std::string time = rule.initial ? "0" : "T$1";
    const bool actionHead = rule.head && (isAction(rule.head->name) || rule.head->name.starts_with(kExecPrefix));

    std::string head;
    if (rule.head) {
        rule.head->params.push_back(time);
        head = (rule.head->negated ? "-" : "") + atomText(rule.head->name, rule.head->params);
        if (rule.total) head += " v -" + head;
    }

    for (KLITERAL& literal : rule.ifPart) {
        const bool action = isAction(literal.atom.name);
        if (!action && !isFluent(literal.atom.name)) continue;
        if (action && !actionHead) refuseTranslation(planning_messages::kActionInIfPart);
        if (languageC() && rule.head) {
            // Language C reads "if l" as "if not -l": l holds unless its complement does.
            literal.naf = !literal.naf;
            literal.atom.negated = !literal.atom.negated;
        }
        literal.atom.params.push_back(time);
    }
    for (KLITERAL& literal : rule.afterPart) {
        if (isTimed(literal.atom)) literal.atom.params.push_back("T$");
    }

    std::ostringstream body;
    print_list(body, rule.ifPart, ",");
    if (!rule.afterPart.empty()) {
        if (!rule.ifPart.empty()) body << ", ";
        print_list(body, rule.afterPart, ",");
    }
    if (!rule.ifPart.empty() || !rule.afterPart.empty()) body << ", ";
    if (!rule.afterPart.empty())
        body << "$nexttime(T$," << time << ")";
    else if (actionHead)
        body << "$actiontime(" << time << ")";
    else if (rule.head || !rule.ifPart.empty())
        body << "$time(" << time << ")";

    // A condition over the state before a transition and the actions taken makes
    // the transition abnormal, or, for optimistic plans, impossible.
    if (!rule.head && rule.ifPart.empty() && !(planningMode & 2)) head = "$abs";

    std::ostringstream text;
    text << head << " :- " << body.str() << ".";
    parseTranslation(text, planning_messages::kRuleNotTranslated, original);
}
