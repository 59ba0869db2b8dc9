// The answer-set search over the ground program: what the driver, the answer-set
// callbacks and the statistics report use of it.
#pragma once

#include <iosfwd>
#include <memory>
#include <vector>

#include "core/atom_set.h"
#include "core/constraint.h"
#include "core/cost.h"
#include "core/ginterpret.h"
#include "core/rule.h"
#include "core/timer.h"

class MODEL_GENERATOR;

// Receives every accepted answer set: the generator (none when the driver delivers a
// model itself), the atoms true after grounding, and the search interpretation (or
// the kept best model; none without a search). 0 stops the search.
typedef int (*MODEL_CALLBACK)(MODEL_GENERATOR* generator, const VATOMSET* trueAtoms,
                              const GINTERPRET* interpretation);
// Same contract for a candidate before it is accepted; 0 rejects it.
typedef int (*CANDIDATE_CALLBACK)(MODEL_GENERATOR* generator, const VATOMSET* trueAtoms,
                                  const GINTERPRET* interpretation);

class MODEL_GENERATOR {
  public:
    MODEL_GENERATOR(std::vector<TRULE<GATOM, TLITERAL<GATOM>>>* groundRules,
                    std::vector<TCONSTRAINT<TLITERAL<GATOM>>>* groundConstraints,
                    std::vector<TWEAKCONSTRAINT<TLITERAL<GATOM>>>* groundWeakConstraints,
                    const TCONJUNCTION<TLITERAL<ATOM>>* query, const VATOMSET* edb,
                    const VATOMSET* trueAtoms, const unsigned* modelsLimit, const COST* costBound,
                    unsigned flags, MODEL_CALLBACK answerSetCallback, CANDIDATE_CALLBACK candidateCallback,
                    bool usesAggregates, const COST* baseCost, bool groundWeakConstraintsExist,
                    bool weakConstraintsExist, bool wctrace, bool costBoundGiven, unsigned levels,
                    unsigned aggregateFunctionCount, const std::vector<unsigned>& heuristicSequence,
                    const std::vector<unsigned>& combineHeuristicSequence);
    ~MODEL_GENERATOR();

    void run();
    void runDeterministic();
    void printStatistics(std::ostream& out) const;
    void printTimers(std::ostream& out) const;

    const VATOMSET* trueAtoms = nullptr;             // handed to every callback
    unsigned modelsLimit = 0;                        // "-n": 0 all
    MODEL_CALLBACK answerSetCallback = nullptr;      // may be none
    CANDIDATE_CALLBACK candidateCallback = nullptr;  // may be none
    int searchState = 0;                             // 0 go on, 1 stop, 2 backtrack
    unsigned answerSetsComputed = 0;                 // accepted answer sets at or after the optimum
    unsigned answerSetsPrinted = 0;                  // raised by the callbacks
    std::unique_ptr<COST> baseCost;                  // cost of the weak constraints violated by grounding
    std::unique_ptr<GINTERPRET> bestModel;           // last accepted answer set under weak constraints
    bool groundWeakConstraintsExist = false;         // ground or violated weak constraints exist
    bool weakConstraintsExist = false;               // the program has weak constraints
    bool wctrace = false;                            // "-wctrace"
    bool optimumFound = false;                       // the optimal cost is reached
    bool costBoundGiven = false;                     // "-costbound="
    TIMER totalTimer;                                // all answer sets
    TIMER firstAnswerSetTimer;                       // the first answer set
    TIMER callbackTimer;                             // time spent in the callbacks
};
