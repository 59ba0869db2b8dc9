// The front-end plug table: per selected front-end, its set-up before the
// strong-negation step and the callbacks the search reports to.
#pragma once

#include "generator/model_generator.h"

struct FrontendPlugs {
    MODEL_CALLBACK answerSetCallback = nullptr;      // none for SQL3: only the driver prints its result
    CANDIDATE_CALLBACK candidateCallback = nullptr;  // planning only
    // Diagnosis only: called once after the last answer set was delivered, with the
    // generator of the search or null when the driver delivered the single model.
    void (*searchEndCallback)(MODEL_GENERATOR* generator) = nullptr;
};

// Translates the diagnosis problem, or installs the planning hooks and runs the
// pre-hook; returns the callbacks of the selected front-end.
FrontendPlugs setUpFrontend();
