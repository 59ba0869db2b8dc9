// The plan of an answer set on standard output. Outside secure mode the states
// come first, for a plan of length 2 for example
//   STATE 0: at(home)
//   ACTIONS: go(home,shop)
//   STATE 1: at(shop)
//   ACTIONS: (no action)
//   STATE 2: at(shop)
//   PLAN: go(home,shop); (no action)
// and in secure mode only the PLAN line, with "  COST: " and the plan's cost
// behind it when actions have costs.
#include <algorithm>
#include <iostream>
#include <set>
#include <string>

#include "core/globals.h"
#include "core/option_cells.h"
#include "core/shown_atoms.h"
#include "driver/answer_set_callbacks.h"
#include "frontends/planning/plan_atoms.h"
#include "frontends/planning/plan_dialogue.h"
#include "frontends/planning/planning_messages.h"
#include "frontends/planning/planning.h"
#include "frontends/planning/planning_model.h"
#include "frontends/planning/secure_check.h"

namespace {

using Atoms = std::vector<ATOM>;

// The action sets of the plans printed in secure mode: a plan is printed once,
// whatever its fluents.
std::set<GATOMSET> printedPlans;

bool secureMode() { return planningMode & 1; }

// The cost of an executed action: the last "$costs_" atom of the action with the
// same arguments (time included); 0 without one.
struct ActionCost {
    int cost = 0;
    int level = 0;
};

ActionCost costOf(const ATOM& action, const Atoms& costAtoms) {
    const std::string costName = std::string("$costs_") + action.getName();
    const unsigned dropped = costLevelsUsed ? 2 : 1;  // the cost, and the level before it
    ActionCost found;
    for (const ATOM& atom : costAtoms) {
        if (costName != atom.getName() || atom.getArity() != action.getArity() + dropped) continue;
        const auto params = atom.getParams();
        if (!std::equal(action.getParams().begin(), action.getParams().end(), params.begin())) continue;
        const TERM& cost = params.back();
        const TERM& level = params[params.size() - 2];
        if (!cost.isInteger() || (costLevelsUsed && !level.isInteger())) continue;
        found.cost = cost.getInt();
        if (costLevelsUsed) found.level = level.getInt();
    }
    return found;
}

// The atoms without their time argument, joined by ", ", each followed by its cost
// when costs are given and not 0: ":3", or ":<3:2>" with levels.
void printStepActions(const Atoms& atoms, const Atoms* costAtoms) {
    for (size_t i = 0; i < atoms.size(); ++i) {
        const ATOM& atom = atoms[i];
        if (i) std::cout << ", ";
        std::string text;
        appendShownAtom(text, atom, 1);
        std::cout << text;
        if (!costAtoms) continue;
        const ActionCost cost = costOf(atom, *costAtoms);
        if (cost.cost == 0) continue;
        if (costLevelsUsed)
            std::cout << ":<" << cost.cost << ":" << cost.level << ">";
        else
            std::cout << ":" << cost.cost;
    }
}

void printSteps(const std::vector<Atoms>& actions, const Atoms* costAtoms, size_t step) {
    if (actions[step].empty())
        std::cout << "(no action)";
    else
        printStepActions(actions[step], costAtoms);
}

void printCost(const COST& cost) {
    std::cout << "  COST: ";
    if (costLevelsUsed) {
        std::cout << "<";
        for (unsigned l = 1; l <= cost.levels(); ++l) {
            if (l > 1) std::cout << ",";
            std::cout << "[" << cost.values[l - 1] / 1000 << ":" << l << "]";
        }
        std::cout << ">";
    } else {
        std::cout << (cost.levels() ? cost.values[0] / 1000 : 0);
    }
}

const char* planLabel(const GINTERPRET* model) {
    if (!model) return "PLAN: ";
    if (soundCheckMethod >= 0 && isPlanSecure(*model, GroundRules, GroundConstraints, soundCheckMethod))
        return "PLAN (secure): ";
    if (completeCheckMethod >= 0 && isPlanSecure(*model, GroundRules, GroundConstraints, completeCheckMethod))
        return "PLAN (security unknown): ";
    return "PLAN: ";
}

// Appends the atom to the list of its time step; an atom outside the plan's
// steps (never made by the translation) is left out.
void addAtTime(std::vector<Atoms>& lists, const ATOM& atom) {
    const int time = timeOfAtom(atom);
    if (time >= 0 && size_t(time) < lists.size()) lists[time].push_back(atom);
}

// The fluents that grounding already made true, by name, positive before negated.
void addDefiniteFluents(std::vector<Atoms>& states, const VATOMSET& definiteAtoms) {
    for (unsigned fluent : FluentNames.indicesInNameOrder()) {
        const NAMES_ITEM& name = FluentNames.getItem(fluent);
        for (const std::string& predicateName : {std::string(name.view()), name.getNegativeName()}) {
            auto [predicate, known] = PredicateNames.find(predicateName);
            if (!known || predicate >= definiteAtoms.size()) continue;
            for (const ATOM& atom : definiteAtoms[predicate]) addAtTime(states, atom);
        }
    }
}

// Prints the plan; 0 when secure mode suppresses it as a repetition.
int printPlan(const VATOMSET* definiteAtoms, const GINTERPRET* model, bool separate, bool withCosts) {
    if (secureMode() && !printedPlans.insert(model ? markPlanAtoms(*model) : GATOMSET()).second) return 0;
    const size_t length = size_t(planLength);
    std::vector<Atoms> states(length + 1), actions(length);
    Atoms costAtoms;
    if (!secureMode() && definiteAtoms) addDefiniteFluents(states, *definiteAtoms);
    if (model) {
        for (unsigned i = 0; i < groundAtomCount; ++i) {
            if (!isTrueIn(*model, i)) continue;
            if (actionMask[i])
                addAtTime(actions, GroundAtoms[i]);
            else if (actionCostsUsed && costMask[i])
                costAtoms.push_back(GroundAtoms[i]);
            else if (!secureMode() && fluentMask[i])
                addAtTime(states, GroundAtoms[i]);
        }
    }
    const Atoms* costs = actionCostsUsed ? &costAtoms : nullptr;
    if (!silent && separate) std::cout << "\n";
    if (!secureMode()) {
        for (size_t i = 0; i <= length; ++i) {
            std::cout << "STATE " << i << ": ";
            printStepActions(states[i], nullptr);
            std::cout << "\n";
            if (i == length) break;
            std::cout << "ACTIONS: ";
            printSteps(actions, costs, i);
            std::cout << "\n";
        }
    }
    std::cout << planLabel(model);
    for (size_t i = 0; i < length; ++i) {
        if (i) std::cout << "; ";
        printSteps(actions, costs, i);
    }
    if (withCosts) printCost(model->cost);
    std::cout << "\n";
    return 1;
}

}  // namespace

int processPlan(MODEL_GENERATOR* generator, const VATOMSET* definiteAtoms, const GINTERPRET* model) {
    if (!model) {
        printPlan(definiteAtoms, nullptr, false, false);
        return 0;
    }
    if (printPlan(definiteAtoms, model, generator->answerSetsPrinted != 0, actionCostsUsed))
        countPrintedAnswerSet(*generator);
    if (!(planningMode & 4)) return 1;
    using namespace planning_messages;
    if (!secureMode() && askYesNo(kAskCheck))
        std::cout << (isPlanSecure(*model, GroundRules, GroundConstraints, secureCheckMethod) ? kPlanSecure
                                                                                              : kPlanNotSecure)
                  << "\n";
    return askYesNo(kAskGoOn);
}
