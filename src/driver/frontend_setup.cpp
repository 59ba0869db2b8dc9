/*
 * Chooses by front-end number what the search reports to. Front-ends 0 to 2 only pick a model
 * callback, diagnosis also translates its input into the program's rules and constraints, and
 * planning installs two hooks.
 */
#include "driver/frontend_setup.h"

#include "core/globals.h"
#include "core/option_cells.h"
#include "driver/answer_set_callbacks.h"
#include "frontends/diagnosis/diagnosis.h"
#include "frontends/planning/planning.h"

FrontendPlugs setUpFrontend() {
    FrontendPlugs plugs;
    switch (frontend) {
        case 0:
            plugs.answerSetCallback = printModelCallback;
            break;
        case 1:
            plugs.answerSetCallback = braveModelCallback;
            break;
        case 2:
            plugs.answerSetCallback = cautiousModelCallback;
            break;
        case 3:
        case 4:
            translateDiagnosis(&Rules, &Constraints, &WeakConstraints, Hypotheses, Observations);
            plugs.answerSetCallback = printDiagnosis;
            plugs.searchEndCallback = finishDiagnoses;
            break;
        case 6:
        case 7:
            frontendPreHook = translatePlanningProblem;
            frontendPostHook = preparePlanChecks;
            plugs.answerSetCallback = processPlan;
            plugs.candidateCallback = acceptSecurePlan;
            break;
        default:  // 5, SQL3: the result is printed only for a run without ground rules
            break;
    }
    // Within this function only planning sets the hook, so it can be null for the others. The
    // post-hook is installed but not called here.
    if (frontendPreHook) frontendPreHook();
    return plugs;
}
