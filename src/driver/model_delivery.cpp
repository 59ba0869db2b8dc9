#include "driver/model_delivery.h"

#include <algorithm>
#include <iostream>
#include <memory>

#include "core/exit_routines.h"
#include "core/globals.h"
#include "core/option_cells.h"
#include "driver/answer_set_output.h"
#include "driver/option_values.h"
#include "driver/statistics.h"
#include "frontends/sql/sql.h"
#include "input/query.h"

namespace {

template <class L>
bool hasAggregate(const TCONJUNCTION<L>& body) {
    return std::any_of(body.begin(), body.end(), [](const L& l) { return l.atom.getAtom().isAggregate(); });
}

// With no ground rule every atom not derived true is false: a constraint or weak
// constraint of negative literals alone is violated by the single model.
template <class L>
bool violatedWithoutRules(const TCONJUNCTION<L>& body) {
    return body.positiveCount() == 0;
}

// Fills the default heuristic lists; the run ends when the two given lists differ in length.
void fillHeuristicDefaults() {
    if (HeuristicSequence.empty()) parseHeuristicSpec("0,2,4,15,37,7,8,9,10,11", 0, HeuristicSequence);
    if (complementaryPT) {
        if (CombineHeuristicSequence.empty()) {
            CombineHeuristicSequence.assign(HeuristicSequence.size(), combineComplementaryPT);
        } else if (CombineHeuristicSequence.size() != HeuristicSequence.size()) {
            std::cerr << "Length of --heuristic does not match length of --combineheuristic." << std::endl;
            quit(1);
        }
    }
    if (ComplementaryHeuristicSequence.empty()) parseHeuristicSpec("6", 0, ComplementaryHeuristicSequence);
}

// Hands the kept best model to the callback as the generator does with its own
// answer sets, under the same timers.
void deliverBestModel(MODEL_GENERATOR& generator, MODEL_CALLBACK callback) {
    generator.totalTimer.start();
    const bool firstPending = generator.answerSetsPrinted == 0;
    if (firstPending) generator.firstAnswerSetTimer.start();
    generator.callbackTimer.start();
    callback(&generator, &GroundInterpretation.trueAtoms, &*generator.bestModel);
    generator.callbackTimer.stop();
    if (firstPending && generator.answerSetsPrinted == 0) generator.firstAnswerSetTimer.stop();
    generator.totalTimer.stop();
}

}  // namespace

bool singleModelIsReadable() {
    if (!GroundRules.empty()) return false;
    for (const auto& constraint : GroundConstraints)
        if (hasAggregate(constraint.getBody())) return false;
    for (const auto& constraint : GroundWeakConstraints)
        if (hasAggregate(constraint.getBody()) || violatedWithoutRules(constraint.getBody())) return false;
    return true;
}

void deliverSingleModel(const FrontendPlugs& plugs, const CostVectors& costs) {
    for (const auto& constraint : GroundConstraints)
        if (violatedWithoutRules(constraint.getBody())) quit(0);
    Timers[TOTAL_TIMER].stop();
    const VATOMSET& trueAtoms = GroundInterpretation.trueAtoms;
    if (frontend == 0) {
        const bool weak = !WeakConstraints.empty();
        if (weak) std::cout << "Best model: ";
        printAnswerSet(std::cout, &trueAtoms, nullptr);
        std::cout << "\n";
        if (weak) printCostLine(std::cout, ViolatedWeakConstraints.empty() ? nullptr : &costs.base);
    } else if (frontend == 5) {
        printSQLResult(trueAtoms);
    } else if (plugs.answerSetCallback) {
        plugs.answerSetCallback(nullptr, &trueAtoms, nullptr);
        if (plugs.searchEndCallback) plugs.searchEndCallback(nullptr);
    }
    if (statsLevel) printStatistics(nullptr);
    quit(0);
}

void searchAnswerSets(const FrontendPlugs& plugs, const CostVectors& costs, const EntrySettings& entry,
                      bool headCycleFree, int usesAggregates) {
    fillHeuristicDefaults();
    Timers[TOTAL_TIMER].stop();
    const unsigned flags = (headCycleFree ? 1 : 0) | (entry.noModelChecks ? 0 : 2) | (useGUS ? 4 : 0);
    {
        MODEL_GENERATOR generator(
            &GroundRules, &GroundConstraints, &GroundWeakConstraints, query.get(), &EDB,
            &GroundInterpretation.trueAtoms, &entry.modelsLimit, &costs.bound, flags, plugs.answerSetCallback,
            plugs.candidateCallback, usesAggregates != 0, &costs.base,
            !GroundWeakConstraints.empty() || !ViolatedWeakConstraints.empty(), !WeakConstraints.empty(),
            wcTrace != 0, costBoundGiven != 0, CostLevelTable.count(), aggregateFunctionCount,
            HeuristicSequence, CombineHeuristicSequence);
        // The grounding statistics are out already; only planning (front-ends 6
        // and 7) reads the ground constraints during the search, to check plans.
        generator.groundConstraintsDisposable = frontend != 6 && frontend != 7;
        if (entry.detOnly) {
            generator.runDeterministic();
        } else {
            generator.run();
            // The search kept a best model without confirming that it is optimal.
            if (!generator.optimumFound && generator.bestModel) {
                generator.optimumFound = true;
                if (entry.modelsLimit == 1) {
                    if (plugs.answerSetCallback) deliverBestModel(generator, plugs.answerSetCallback);
                } else {
                    *generator.baseCost = costs.base;  // the first run may have changed it
                    generator.run();
                }
            }
        }
        if (plugs.searchEndCallback) plugs.searchEndCallback(&generator);
        if (statsLevel) printStatistics(&generator);
        quit(0);  // before the generator's destructor: its tables go with the process
    }
}
