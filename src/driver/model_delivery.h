// The end of a run after grounding: the single model of a program without ground
// rules, or the search for its answer sets.
#pragma once

#include "driver/cost_vectors.h"
#include "driver/entry_settings.h"
#include "driver/frontend_setup.h"

// Whether the single model and its cost can be read off the ground program without a
// search: no ground rule is left, no remaining ground constraint or weak constraint
// holds an aggregate (whose value would need evaluating), and no remaining weak
// constraint consists of negative literals alone (the model violates it, so its
// weight adds to the cost).
bool singleModelIsReadable();

// Delivers the only model (the atoms true after grounding) through the front-end's
// printer, then the statistics, and ends the run. A remaining ground constraint
// without positive literals is violated by it: there is no answer set then.
[[noreturn]] void deliverSingleModel(const FrontendPlugs& plugs, const CostVectors& costs);

// Builds the model generator over the ground program and runs it ("-det": only its
// deterministic part); under weak constraints either prints the kept best model or
// runs a second time for every optimal model. Then the statistics; ends the run.
[[noreturn]] void searchAnswerSets(const FrontendPlugs& plugs, const CostVectors& costs,
                                   const EntrySettings& entry, bool headCycleFree, int usesAggregates);
