/*
 * Reacts to each answer set as it is found, in plain, brave or cautious mode. A ground query is
 * settled by the first answer set, which is printed with the verdict. For a non-ground query the
 * callbacks print nothing and instead update the shared queryAnswers, as a union (brave) or an
 * intersection (cautious). A return of 1 lets the search go on and 0 stops it. The generator may
 * be null when no search takes place, so it is tested before use.
 */
#include "driver/answer_set_callbacks.h"

#include <algorithm>
#include <iostream>

#include "core/globals.h"
#include "core/option_cells.h"
#include "driver/answer_set_output.h"
#include "driver/query_answers.h"

namespace {

bool weakConstraintsPresent(const MODEL_GENERATOR& generator) {
    return generator.groundWeakConstraintsExist || generator.weakConstraintsExist;
}

// The verdict of a ground query, evidenced by the answer set; the first answer set
// decides, so the search stops.
int printGroundVerdict(const char* verdict, bool blankLineAfter, MODEL_GENERATOR* generator,
                       const VATOMSET* trueAtoms, const GINTERPRET* interpretation) {
    printQueryText(std::cout);
    std::cout << verdict;
    printAnswerSet(std::cout, trueAtoms, interpretation);
    std::cout << "\n";
    if (blankLineAfter && !silent) std::cout << "\n";
    verdictPrinted = 1;
    if (generator) countPrintedAnswerSet(*generator);
    return 0;
}

// A fresh answer collection on the first answer set that counts, every entry `initial`.
void startCollectingAnswers(const MODEL_GENERATOR& generator, TruthValue initial) {
    // Relies on answerSetsComputed already including the current answer set. At 1 a collection
    // left from before is replaced; later calls keep theirs, or start one if there is none.
    if (generator.answerSetsComputed != 1 && queryAnswers) return;
    queryAnswers = std::make_unique<GINTERPRET>(interpretationSize, 0);
    std::fill(queryAnswers->values.begin(), queryAnswers->values.end(), initial);
}

// Without a search the true atoms are the only model; its answers are among them.
int collectWithoutSearch() {
    queryAnswers = std::make_unique<GINTERPRET>(interpretationSize, 0);
    std::fill(queryAnswers->values.begin(), queryAnswers->values.end(), FALSE);
    return 1;
}

}  // namespace

bool countPrintedAnswerSet(MODEL_GENERATOR& generator) {
    ++generator.answerSetsPrinted;
    // After a search that printed nothing the search has stopped the timer itself.
    if (generator.answerSetsPrinted == 1 && generator.firstAnswerSetTimer.running)
        generator.firstAnswerSetTimer.stop();
    // A limit of 0 means no limit. With a limit of 2 the first call returns false, the second sets
    // searchState and returns true; a third would return false again, so the caller must act on
    // the true result at once.
    if (generator.modelsLimit == 0 || generator.modelsLimit != generator.answerSetsPrinted) return false;
    generator.searchState = 1;
    return true;
}

int printModelCallback(MODEL_GENERATOR* generator, const VATOMSET* trueAtoms,
                       const GINTERPRET* interpretation) {
    const bool weak = generator && weakConstraintsPresent(*generator);
    if (!silent && generator && generator->answerSetsPrinted != 0) std::cout << "\n";
    if (weak) {
        // An optimum found under a given cost bound is not labelled as best; it falls through to
        // the trace label, or gets none without wctrace.
        if (generator->optimumFound && !generator->costBoundGiven)
            std::cout << "Best model: ";
        else if (generator->wctrace)
            std::cout << "Current model [maybe not optimal]: ";
    }
    printAnswerSet(std::cout, trueAtoms, interpretation);
    std::cout << "\n";
    // A model delivered before optimumFound is set is printed but not counted here, so
    // intermediate models do not use up the limit.
    if (generator && generator->optimumFound) countPrintedAnswerSet(*generator);
    if (weak) printCostLine(std::cout, interpretation ? &interpretation->cost : nullptr);
    return 1;
}

int braveModelCallback(MODEL_GENERATOR* generator, const VATOMSET* trueAtoms,
                       const GINTERPRET* interpretation) {
    if (queryIsGround)
        return printGroundVerdict(" is bravely true, evidenced by ", true, generator, trueAtoms,
                                  interpretation);
    if (!generator) return collectWithoutSearch();
    startCollectingAnswers(*generator, FALSE);
    if (interpretation) {
        const unsigned count = std::min<size_t>(interpretationSize, interpretation->values.size());
        // Entries are only raised, which makes the union: {a} followed by {b} leaves both marked.
        // Every true atom is marked, whatever its predicate, so a reader of queryAnswers has to
        // pick out the query's own atoms.
        for (unsigned i = 0; i < count; ++i)
            if (isTrue(interpretation->values[i])) queryAnswers->values[i] = TRUE_FROM_UNDEFINED;
    }
    return 1;
}

int cautiousModelCallback(MODEL_GENERATOR* generator, const VATOMSET* trueAtoms,
                          const GINTERPRET* interpretation) {
    if (queryIsGround)
        return printGroundVerdict(" is cautiously false, evidenced by ", false, generator, trueAtoms,
                                  interpretation);
    if (!generator) return collectWithoutSearch();
    // The intersection starts with every entry true and can only shrink. Atoms of other predicates
    // are skipped below and keep this initial value.
    startCollectingAnswers(*generator, TRUE_FROM_UNDEFINED);
    if (interpretationSize == 0 || !interpretation) return 0;
    const auto [queryPredicate, known] = PredicateNames.find("#query");
    if (!known) return 0;
    // Go on only while some answer true here is still an answer of every earlier answer set.
    bool answerRemains = false;
    // With query atoms 1, 2 and 3, the answer set {1, 2} clears 3 and {2, 3} clears 1, leaving 2.
    // A following {3} clears 2, and since 3 was cleared earlier nothing remains and the result is
    // 0.
    for (unsigned i = 0; i < interpretationSize; ++i) {
        if (GroundAtoms[i].getPredicate() != queryPredicate) continue;
        if (!isTrue(interpretation->values[i]))
            queryAnswers->values[i] = FALSE;
        else if (isTrue(queryAnswers->values[i]))
            answerRemains = true;
    }
    return answerRemains ? 1 : 0;
}
