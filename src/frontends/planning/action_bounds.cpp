#include "frontends/planning/action_bounds.h"

#include <sstream>
#include <string>

#include "core/exit_routines.h"
#include "core/option_cells.h"
#include "frontends/planning/planning_messages.h"
#include "frontends/planning/planning_model.h"
#include "frontends/planning/program_text.h"
#include "input/parse_error.h"
#include "input/terms.h"

namespace {

unsigned parameterCount(unsigned action) { return ActionNames.getArity(action) - 1; }

// The constant that stands for an action in "$proj_action": its name, or, for a
// name that would be read as a variable, its number (integers never meet names).
std::string projectionKey(unsigned action) {
    const std::string name = ActionNames.getName(action);
    return isVariableText(name) ? std::to_string(action) : name;
}

void parseGenerated(std::ostringstream& text, const char* place) {
    if (!parseInternal(text)) internalError(place);
}

// Variables of the widest statement each form needs: the pairwise form compares
// two instances of the action with the most parameters, the counting form holds
// the action, its parameters and the time.
bool pairwiseFormFits() { return 2 * maxActionArity + 1 <= kMaxVariablesPerStatement; }
bool countingFormFits() { return maxActionArity + 2 <= kMaxVariablesPerStatement; }

}  // namespace

void boundActionsPerStep() {
    const unsigned least = minActionsPerStep, most = maxActionsPerStep;
    if (least != 0 && most != 0 && most < least) refuseTranslation(planning_messages::kActionBounds);
    if (least == 0 && most == 0) return;
    if (least == 0 && most == 1 && pairwiseFormFits()) {
        processNoConc();
        return;
    }
    if (!countingFormFits()) refuseTranslation(planning_messages::kTooManyActionParameters);
    constrainNumberOfActions();
}

void constrainNumberOfActions() {
    const unsigned widest = maxActionArity;
    std::ostringstream text;
    // $proj_action(move,X1,X2,0,T) :- move(X1,X2,T).   (0 fills the positions an action lacks)
    for (unsigned action = 0; action < ActionNames.size(); ++action) {
        const unsigned k = parameterCount(action);
        text << "$proj_action(" << projectionKey(action) << ",";
        for (unsigned j = 1; j <= widest; ++j) {
            if (j <= k)
                text << "X" << j << ",";
            else
                text << "0,";
        }
        text << "T) :- " << ActionNames.getName(action) << "(";
        for (unsigned j = 1; j <= k; ++j) text << "X" << j << ",";
        text << "T).\n";
    }
    // :-$actiontime(T), not 1 <= #count{A,X1,X2:$proj_action(A,X1,X2,T)}<= 3.
    text << ":-$actiontime(T), not " << minActionsPerStep << " <= #count{A";
    for (unsigned j = 1; j <= widest; ++j) text << ",X" << j;
    text << ":$proj_action(A";
    for (unsigned j = 1; j <= widest; ++j) text << ",X" << j;
    text << ",T)}";
    if (maxActionsPerStep > 0) text << "<= " << maxActionsPerStep;
    text << ".";
    parseGenerated(text, "constrainNumberOfActions");
}

void processNoConc() {
    for (unsigned i = 0; i < ActionNames.size(); ++i) {
        const std::string name = ActionNames.getName(i);
        const unsigned k = parameterCount(i);
        // move(X4,X2,T) and move(X3,X1,T): even and odd variables, descending.
        std::ostringstream even, odd, text;
        even << name << "(";
        odd << name << "(";
        for (unsigned m = k; m >= 1; --m) {
            even << "X" << 2 * m << ",";
            odd << "X" << 2 * m - 1 << ",";
        }
        even << "T)";
        odd << "T)";
        for (unsigned m = k; m >= 1; --m)
            text << ":- " << even.str() << ", " << odd.str() << ", X" << 2 * m << "!= X" << 2 * m - 1 << ".\n";
        for (unsigned l = i + 1; l < ActionNames.size(); ++l) {
            // load(X5, T): the variables of the later action follow those of this one.
            std::ostringstream other;
            other << ActionNames.getName(l) << "(";
            for (unsigned n = 2 * k + parameterCount(l); n >= 2 * k + 1; --n) other << "X" << n << ", ";
            other << "T)";
            text << ":- " << even.str() << ", " << other.str() << ".\n";
        }
        parseGenerated(text, "processNoConc");
    }
}
