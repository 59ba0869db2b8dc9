/*
 * Holds the planning problem while it is read and writes its statements back as planning-language
 * text. The output operators build on each other: a rule prints its head and, through print_list,
 * its literals, which print their atoms. The texts depend on the tables and cost flags at the time
 * of printing.
 */
#include "frontends/planning/planning_model.h"

#include <ostream>

#include "core/option_cells.h"

PREDICATE_NAMES FluentNames(0);
PREDICATE_NAMES ActionNames(0);
std::vector<KRULE> PlanningDeclarations;
std::vector<KRULE> PlanningRules;
KLITERALS planningGoal;
// -1 rather than 0 means "none", since 0 is a possible plan length.
int goalPlanLength = -1;
int costLevelsUsed = 0;
int actionCostsUsed = 0;
unsigned maxActionArity = 0;
int initialSection = 0;
int fluentSection = 0;
int timeKeywordAllowed = 0;

bool languageC() { return frontend == 6; }

std::ostream& operator<<(std::ostream& out, const KATOM& atom) {
    if (atom.negated) out << "-";
    out << atom.name;
    if (!atom.params.empty()) {
        out << "(";
        for (size_t i = 0; i < atom.params.size(); ++i) out << (i ? "," : "") << atom.params[i];
        out << ")";
    }
    return out;
}

std::ostream& operator<<(std::ostream& out, const KLITERAL& literal) {
    if (literal.naf) out << "not ";
    return out << literal.atom;
}

void print_list(std::ostream& out, const KLITERALS& literals, const char* separator) {
    for (size_t i = 0; i < literals.size(); ++i) {
        if (i) out << separator;
        out << literals[i];
    }
}

std::ostream& operator<<(std::ostream& out, const KRULE& rule) {
    if (rule.head) {
        const bool fluentHead = isFluent(rule.head->name);
        // Tested before `total`, because addDeclaration sets both flags and a declared action
        // would otherwise print as "executable".
        if (rule.declaration)
            out << (fluentHead ? "fluents: " : "actions: ");
        else if (rule.total)
            out << (fluentHead ? "total " : "executable ");
        else
            out << "caused ";
        out << *rule.head;
    } else {
        out << "caused false";
    }
    if (!rule.ifPart.empty()) {
        out << (rule.declaration ? " requires " : " if ");
        print_list(out, rule.ifPart, ",");
    }
    // Unless some cost was given with a level, the level is cut off at the colon: "3:1" prints as
    // "3".
    if (rule.declaration && !rule.costs.empty())
        out << " costs " << (costLevelsUsed ? rule.costs : rule.costs.substr(0, rule.costs.find(':')));
    if (!rule.afterPart.empty()) {
        out << (rule.declaration ? " where " : " after ");
        print_list(out, rule.afterPart, ",");
    }
    return out << ".";
}
