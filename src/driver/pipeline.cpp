#include "driver/pipeline.h"

#include <cstdlib>
#include <iostream>

#include "core/exit_routines.h"
#include "core/globals.h"
#include "core/option_cells.h"
#include "depgraph/depgraph.h"
#include "driver/cost_vectors.h"
#include "driver/frontend_setup.h"
#include "driver/input_reading.h"
#include "driver/model_delivery.h"
#include "driver/program_printing.h"
#include "driver/query_answers.h"
#include "driver/rewriting_stage.h"
#include "driver/statistics.h"
#include "driver/strong_negation.h"
#include "frontends/objects/objects.h"
#include "grounding/direct_conversion.h"
#include "grounding/grounding.h"
#include "input/query.h"

namespace {

// Grounds the program: converted directly when it is wholly ground and uses no
// built-in, else instantiated over its dependency graph. False when grounding
// stopped; `error` then tells an error from a constraint that is always violated.
bool groundProgram(int usesBuiltins, int instantiateOnly, bool& error) {
    Timers[INSTANTIATION_TIMER].start();
    bool completed;
    if (optPropositionalGrounder && rulesAreGround && constraintsAreGround && weakConstraintsAreGround &&
        queryIsGround && !usesBuiltins) {
        completed =
            instantiateGroundProgram(Rules, Constraints, WeakConstraints, EDB, GroundRules, GroundConstraints,
                                     GroundWeakConstraints, ViolatedWeakConstraints, instantiateOnly) != 0;
    } else {
        Timers[DEPGRAPH_TIMER].start();
        DEPGRAPH<ATOM> graph(Rules, {}, 65537);
        Timers[DEPGRAPH_TIMER].stop();
        GROUNDING grounder(&graph, instantiateOnly);
        completed = grounder.Instantiate(error);
    }
    Timers[INSTANTIATION_TIMER].stop();
    return completed;
}

// Ends a run that stops after grounding: the statistics without a generator, then
// status 1 for a grounding error, else 0.
[[noreturn]] void endAfterGrounding(bool groundingError) {
    if (statsLevel) {
        Timers[TOTAL_TIMER].stop();
        printStatistics(nullptr);
    }
    quit(groundingError ? 1 : 0);
}

// The head-cycle test is worth its graph only when grounding multiplied the rules.
bool programIsHeadCycleFree() {
    if (GroundRules.size() <= 3 * Rules.size()) return false;
    DEPGRAPH<ATOM> graph(Rules, {}, 1);
    return graph.isHCF();
}

}  // namespace

void runPipeline(int argc, char** argv, EntrySettings& entry) {
    finalVerdictPrinter = printFinalVerdict;
    Timers[TOTAL_TIMER].start();
    Timers[PARSING_TIMER].start();

    prepareProgramTables();
    readInputs(argc, argv, entry.readStdin);

    objectsUsed = Objects.size() > 1;
    if (strictRulesUsed && !objectsUsed) {
        std::cerr << "Error: Strict rules used without objects." << std::endl;
        quit(1);
    }
    if (frontend > 2 || objectsUsed) rulesAreGround = weakConstraintsAreGround = constraintsAreGround = 0;

    const FrontendPlugs plugs = setUpFrontend();
    addStrongNegationConstraints();
    if (!processQuery()) quit(1);
    if (objectsUsed) rewriteObjects(Objects);
    Timers[PARSING_TIMER].stop();
    noteIgnoredDirectives();

    int usesBuiltins = 0, usesAggregates = 0;
    rewriteProgram(usesBuiltins, usesAggregates);
    if (optMagicSets) applyMagicSets();
    printProgramBeforeGrounding(entry.printMask);

    bool groundingError = false;
    const bool grounded = groundProgram(usesBuiltins, entry.instantiateOnly, groundingError);
    printProgramAfterGrounding(entry.printMask);
    const CostVectors costs = buildCostVectors(entry.costBoundValues);

    // From here on no new ground atom may appear: the per-atom arrays are sized now.
    groundingDone = 1;
    groundAtomCount = interpretationSize = GroundAtoms.size();
    if (statsLevel) printGroundingStatistics();
    if (entry.printDepgraph) {
        testDEPGRAPH(Rules, Constraints, GroundRules, GroundConstraints);
        std::exit(0);  // the graph report ends the run without verdict or wait
    }
    if (entry.instantiateOnly) {
        printInstantiation();
        endAfterGrounding(groundingError);
    }
    if (!grounded) endAfterGrounding(groundingError);
    if (frontendPostHook) frontendPostHook();
    const bool headCycleFree = programIsHeadCycleFree();
    if (singleModelIsReadable()) deliverSingleModel(plugs, costs);
    searchAnswerSets(plugs, costs, entry, headCycleFree, usesAggregates);
}
