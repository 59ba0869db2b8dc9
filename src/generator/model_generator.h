// MODEL_GENERATOR: the search for the answer sets of the ground program that
// grounding leaves in the global containers.
//
// The search assigns truth values to ground atoms (propagation over counters kept
// per rule and constraint, support counting, unfounded-set propagation on cyclic
// head-cycle-free components, aggregate bounds, weak-constraint costs), chooses
// literals by lookahead at each choice point, and hands every answer set to a
// callback. The ground program is copied into flat tables (search_tables.h) and
// every per-atom structure is a flat vector indexed by ground atom; every change
// made below a choice is recorded on undo stacks and taken back when the search
// leaves that choice. The ground rule, constraint and weak-constraint vectors must
// not change while a generator exists.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <vector>

#include "core/atom_set.h"
#include "core/constraint.h"
#include "core/cost.h"
#include "core/ginterpret.h"
#include "core/rule.h"
#include "core/timer.h"
#include "depgraph/depgraph.h"
#include "generator/aggregate_structures.h"
#include "generator/assignment_queue.h"
#include "generator/binary_partners.h"
#include "generator/choice_tracking.h"
#include "generator/ground_components.h"
#include "generator/heuristic_comparison.h"
#include "generator/heuristic_counters.h"
#include "generator/literal_notes.h"
#include "generator/occurrence_index.h"
#include "generator/reasons.h"
#include "generator/search_tables.h"
#include "generator/undo_stack.h"
#include "generator/unfounded_set_sources.h"

class MODEL_GENERATOR;
class ModelChecker;

using GroundRule = TRULE<GATOM, TLITERAL<GATOM>>;
using GroundConstraint = TCONSTRAINT<TLITERAL<GATOM>>;
using GroundWeakConstraint = TWEAKCONSTRAINT<TLITERAL<GATOM>>;

// Receives every accepted answer set: the generator (null when the driver delivers
// the single model of a run without ground rules), the atoms true after grounding,
// and the search interpretation or the kept best model (valid only during the
// call). Returns 0 to stop the search.
typedef int (*MODEL_CALLBACK)(MODEL_GENERATOR*, const VATOMSET*, const GINTERPRET*);
// Receives every candidate that passed the model check; returns 0 to reject it.
typedef int (*CANDIDATE_CALLBACK)(MODEL_GENERATOR*, const VATOMSET*, const GINTERPRET*);

// Bits of the flags argument.
enum ModelGeneratorFlags : unsigned {
    PROGRAM_IS_HCF = 1,   // the program is known to be head-cycle-free
    MODEL_CHECKS = 2,     // candidates are checked for minimality
    UNFOUNDED_SETS = 4    // unfounded-set propagation on cyclic head-cycle-free components
};

// Values of searchState.
enum SearchState : int { SEARCH_GO_ON = 0, SEARCH_STOP = 1, SEARCH_BACKJUMP = 2 };

class MODEL_GENERATOR {
  public:
    MODEL_GENERATOR(std::vector<GroundRule>* groundRules, std::vector<GroundConstraint>* groundConstraints,
                    std::vector<GroundWeakConstraint>* groundWeakConstraints,
                    const TCONJUNCTION<TLITERAL<ATOM>>* query, const VATOMSET* edb, const VATOMSET* trueAtoms,
                    const unsigned* modelsLimit, const COST* costBound, unsigned flags,
                    MODEL_CALLBACK answerSetCallback, CANDIDATE_CALLBACK candidateCallback, bool usesAggregates,
                    const COST* baseCost, bool groundWeakConstraintsExist, bool weakConstraintsExist,
                    bool wctrace, bool costBoundGiven, unsigned levels, unsigned aggregateFunctionCount,
                    const std::vector<unsigned>& heuristicSequence,
                    const std::vector<unsigned>& combineHeuristicSequence);
    ~MODEL_GENERATOR();
    MODEL_GENERATOR(const MODEL_GENERATOR&) = delete;
    MODEL_GENERATOR& operator=(const MODEL_GENERATOR&) = delete;

    // The whole search; may be called a second time (the driver's run for all
    // optimal models).
    void run();
    // Only the deterministic consequences ("-det"), printed on standard output.
    void runDeterministic();

    // The search statistics and the timer block (on `out`, normally standard error).
    void printStatistics(std::ostream& out) const;
    void printTimers(std::ostream& out) const;

    // ---- read and written by the driver, the callbacks, the checker ----
    std::vector<GroundRule>* groundRules;                      // not owned
    std::vector<GroundConstraint>* groundConstraints;          // not owned
    std::vector<GroundWeakConstraint>* groundWeakConstraints;  // not owned
    // Set by the driver when nothing reads *groundConstraints after the search
    // began: the search then empties them once its own tables are built.
    bool groundConstraintsDisposable = false;
    const TCONJUNCTION<TLITERAL<ATOM>>* query;                 // not read by the search
    const VATOMSET* edb;                                       // the facts, printed by "-det"
    const VATOMSET* trueAtoms;                                 // atoms true after grounding
    unsigned modelsLimit;                                      // the "-n" value; only the callbacks compare it
    unsigned flags;                                            // ModelGeneratorFlags
    MODEL_CALLBACK answerSetCallback;                          // may be null
    CANDIDATE_CALLBACK candidateCallback;                      // may be null
    std::unique_ptr<DEPGRAPH<GATOM>> groundGraph;              // dependency graph of the ground rules;
                                                               // built on first use (dependencyGraph())
    bool usesAggregates;                                       // the program has aggregates
    int searchState = SEARCH_GO_ON;                            // SearchState
    unsigned level = 0;     // 0 while initialising and in the well-founded step, 1 at the search root
    unsigned maxLevel = 0;  // deepest level entered
    std::vector<uint64_t> levelVisits;  // entry i: times level i + 1 was entered ("-stats++" only)

    uint64_t inconsistentChoices = 0;           // choices whose propagation failed
    uint64_t choicePoints = 0;                  // choice points opened
    uint64_t internalChoicePoints = 0;          // choice points with a consistent choice
    uint64_t candidates = 0;                    // total interpretations reached
    uint64_t modelChecks = 0;                   // full model checks of candidates
    uint64_t partialChecksForwards = 0;         // partial checks on the way down
    uint64_t partialChecksForwardsFailed = 0;   // ... that found an unfounded set
    uint64_t partialChecksBacktracking = 0;     // partial checks while backjumping
    uint64_t partialChecksBacktrackingQuick = 0; // ... decided by the quick re-check
    uint64_t answerSetsComputed = 0;            // accepted answer sets at or after the optimum
    uint64_t answerSetsPrinted = 0;             // counted by the answer-set callbacks
    uint64_t lookaheadsPerformed = 0;           // tentative assignments
    uint64_t inconsistentLookaheads = 0;        // ... that failed
    uint64_t pruningLookaheads = 0;             // choice points closed by failed lookaheads

    std::vector<char> chosenAtoms;        // by atom: 1 for the atoms in chosenTrueAtoms
    std::vector<GATOM> chosenTrueAtoms;   // atoms made true by a choice or a single-support derivation
    std::vector<char> unfoundedMask;      // by atom: the unfounded set the checker found
    int unfoundedSetFound = 0;            // unfoundedMask holds an unfounded set
    std::vector<const GroundRule*> recheckRules;  // rules collected for the quick re-check
    std::unique_ptr<ModelChecker> modelChecker;   // made at the first check; keeps its tables between checks
    unsigned firstUnfoundedAtom = 0;      // first atom of unfoundedMask true or must-be-true in the candidate
    unsigned lastCheckLevel = 0;          // level of the last successful partial check
    unsigned lastCandidateLevel = 0;      // level at which the last candidate was reached
    bool wellFoundedInconsistent = false; // the deterministic step found no answer set

    COST costBound;                         // per level; COST_NO_BOUND where unbounded
    std::unique_ptr<COST> baseCost;         // cost no answer set can undercut (never null)
    std::unique_ptr<COST> bestCost;         // cost to beat; null before the first run
    std::unique_ptr<GINTERPRET> bestModel;  // last accepted answer set; null before one
    bool groundWeakConstraintsExist;        // ground or violated weak constraints exist
    bool weakConstraintsExist;              // the program has weak constraints
    bool wctrace;                           // "-wctrace": deliver non-optimal models too
    bool optimumFound;                      // answer sets now only need to match bestCost
    bool costBoundGiven;                    // "-costbound=" was given
    unsigned levels;                        // cost levels, CostLevelTable.count() (length of every COST)
    unsigned atomCount;                     // ground atoms (groundAtomCount at construction)
    unsigned aggregateFunctionCount;        // entries of AggregateFunctions

    std::vector<unsigned> heuristicSequence;         // "--heuristic" criteria
    std::vector<unsigned> combineHeuristicSequence;  // "--combineheuristic" modes

    TIMER totalTimer;             // whole runs
    TIMER firstAnswerSetTimer;    // up to the first printed answer set
    TIMER initialisationTimer;    // building the search structures
    TIMER wellFoundedTimer;       // the deterministic step
    TIMER depgraphTimer;          // building the ground dependency graph
    TIMER modelCheckTimer;        // full model checks
    TIMER partialCheckTimer;      // partial model checks
    TIMER quickPartialCheckTimer; // quick re-checks
    TIMER ptTimer;                // choosing literals
    TIMER callbackTimer;          // front-end callbacks

  private:
    class PT;
    class HeuristicPT;
    struct ChoiceFrame;
    using Range = OccurrenceIndex::Range;

    // ---- construction and initialisation (model_generator.cpp) ----
    bool initialiseDataStructures(GINTERPRET& I);
    void buildTables();
    void buildOccurrenceLists();
    void buildAggregateStructures();
    void buildAtomRoles();
    bool initialiseRules(GINTERPRET& I);
    bool initialiseConstraints(GINTERPRET& I);
    void initialiseWeakConstraints(GINTERPRET& I);
    void clearCyclicRuleFlags();
    void reset();

    // ---- propagation (propagation.cpp) ----
    // Assigns at the current level a value that depends on every choice made so far.
    void assign(GINTERPRET& I, unsigned atom, TruthValue value);
    // Assigns a value derived for a reason of no more than its kind (reasons.h).
    void assign(GINTERPRET& I, unsigned atom, TruthValue value, ReasonKind kind);
    // Assigns a value derived for `reason`.
    void assign(GINTERPRET& I, unsigned atom, TruthValue value, const Reason& reason);
    // Assigns a value that depends on the levels of `height`.
    void assign(GINTERPRET& I, unsigned atom, TruthValue value, const Height& height);
    // Stores and counts the value and, when `queued`, queues it for propagation.
    template <bool queued = true>
    TruthValue setValue(GINTERPRET& I, unsigned atom, TruthValue value);
    bool Propagate(GINTERPRET& I);
    bool PropagateMustBeTrue(unsigned a, GINTERPRET& I);
    bool PropagateFalse(unsigned a, GINTERPRET& I);
    bool PropagateTrueFromMustBeTrue(unsigned a, GINTERPRET& I);
    bool PropagatePositiveFromUndefined(unsigned a, GINTERPRET& I);
    bool ruleBodyBecameFalse(uint32_t r, GINTERPRET& I);
    bool ruleHeadBecameTrue(uint32_t r, unsigned a, GINTERPRET& I, bool& supported);
    bool headAtomSupportedBy(uint32_t r, unsigned a, GINTERPRET& I, bool& supported);
    bool singleTrueHeadLosesRule(uint32_t r);
    bool deriveAfterBodyLiteralTrue(uint32_t r, GINTERPRET& I);
    bool guessHeadBecameTrue(unsigned a, GINTERPRET& I);
    bool guessHeadBecameFalse(unsigned a, uint16_t roles, GINTERPRET& I);
    void guessRuleSatisfiedBy(uint32_t r, unsigned a);
    void guessRuleDerivesAlone(uint32_t r, unsigned b, GINTERPRET& I);
    template <uint32_t RuleState::*undefinedCount, bool wasMustBeTrue>
    bool ruleBodyLiteralBecameTrue(uint32_t r, GINTERPRET& I);
    void weakConstraintLiteralBecameFalse(uint32_t w);
    bool weakConstraintLiteralBecameTrue(uint32_t w, uint32_t& count, GINTERPRET& I);
    void weakConstraintPruning(GINTERPRET& I);
    bool tooHigh(const COST& cost) const;
    bool tooHighWith(const COST& cost, unsigned weakConstraint) const;
    bool someWeakConstraintCanPrune(const COST& cost) const;

    // ---- rule and constraint propagators (rule_propagators.cpp) ----
    // Constraint k of `table` (the constraints or the weak constraints).
    bool Propagate_DeriveFromConstraint(const ConstraintTable& table, uint32_t k, GINTERPRET& I);
    bool Propagate_DeriveFromRule(uint32_t r, GINTERPRET& I);
    // The same, with its most frequent case inline: a head atom is the last open
    // literal of a rule whose body holds.
    bool deriveFromRule(uint32_t r, GINTERPRET& I);
    // Makes the undefined or must-be-true head atom of rule r true, for `reason`.
    void deriveHeadAtom(uint32_t r, const Reason& reason, GINTERPRET& I);
    bool Propagate_DeriveMBTFromHead(uint32_t r, GINTERPRET& I);
    bool Propagate_OnePotentiallySupportingRule(unsigned a, GINTERPRET& I);
    bool Propagate_RuleSatisfaction_AdjustPotentialSupport(uint32_t r, const unsigned* a, GINTERPRET& I);
    // Head atom h lost a rule as support; the few counts left that force or
    // count something go to supportRanLow (value v of h, the count already lowered).
    // With `unsupportedInline`, an undefined atom left without support is made
    // false here: the common end of the other head atoms of a satisfied rule.
    template <bool unsupportedInline = false>
    bool headAtomLosesSupport(unsigned h, GINTERPRET& I);
    bool supportRanLow(unsigned h, TruthValue v, GINTERPRET& I);
    void makeChosen(unsigned atom);
    bool canSupport(uint32_t r, unsigned a) const;
    bool supportsAlready(uint32_t r, unsigned a, const GINTERPRET& I) const;

    // ---- reasons (reasons.cpp) ----
    Reason ruleReason(uint32_t r) const { return reasons.reason(ReasonKind::RULE, r); }
    Reason constraintReason(const ConstraintTable& table, uint32_t k) const {
        // A weak constraint prunes by the cost, which depends on every choice made.
        if (&table != &constraintTable) return reasons.reason(ReasonKind::EVERY_LEVEL);
        return reasons.reason(ReasonKind::CONSTRAINT, k);
    }
    // A propagator about to report a conflict states its reason; Propagate takes
    // the conflict's height (every level up to the current one when none was stated).
    void noteConflict(const Reason& reason);
    Height takeConflictHeight(const GINTERPRET& I);
    // The height of the value atom a holds now.
    Height atomHeight(unsigned a, const GINTERPRET& I);
    // The height of a value or conflict at level `at` derived for `reason`.
    Height heightOf(const Reason& reason, unsigned at, const GINTERPRET& I);
    void walkReasons(const GINTERPRET& I);
    bool reasonHeight(const Reason& reason, unsigned at, const GINTERPRET& I, Height& height);
    bool literalsHeight(const uint32_t* begin, const uint32_t* end, uint64_t t, const GINTERPRET& I, Height& height);
    // Calls f with the node of each atom of [begin, end) assigned at stamp t.
    template <class F>
    void forAssignedLiterals(const uint32_t* begin, const uint32_t* end, uint64_t t, const GINTERPRET& I, F f) {
        for (const uint32_t* a = begin; a != end; ++a) {
            const ReasonRecords::Held held = reasons.at(*a, t, I.values[*a]);
            if (held.value != UNDEFINED) f(held.node);
        }
    }
    bool unsupportedHeight(unsigned a, uint32_t except, uint64_t t, unsigned at, const GINTERPRET& I, Height& height);

    // ---- unfounded sets (unfounded_sets.cpp) ----
    // Queues component c (of a changed support) for the unfounded-set step, if it
    // is cyclic and head-cycle-free; inline, as propagation calls it at every step.
    [[gnu::always_inline]] void enqueueGUSComponent(int c) {
        if (c < 0 || !components.isCyclicHCF(unsigned(c)) || gusComponentQueued[c]) return;
        gusComponentQueue.push_back(unsigned(c));
        gusComponentQueued[c] = 1;
    }
    bool computeGUS(unsigned c, GINTERPRET& I);
    void propagateGUSSupport(unsigned c, const GINTERPRET& I);
    bool hasTrueHeadOutsideComponent(uint32_t r, unsigned c, const GINTERPRET& I) const;

    // ---- aggregates (aggregate_propagation.cpp) ----
    void updateAggregatesLinearStructures(unsigned g, std::vector<std::vector<std::pair<unsigned, TERM>>>& elements,
                                          std::vector<std::vector<unsigned>>& atomsOfFunction);
    bool PropagateInAggregate(unsigned e, GINTERPRET& I, bool becameTrue);
    // The atom is an element of some aggregate's ground set.
    bool feedsAggregates(unsigned e) const { return aggregateElementOffsets[e] != aggregateElementOffsets[e + 1]; }
    bool PropagateAggregateBoundUpdate(unsigned functionIndex, GINTERPRET& I);
    void UpdateMinMaxAggregateBounds(AGGREGATEFUNCTION& f, unsigned functionIndex, int value, const GINTERPRET& I);
    void forceElementsOfMustBeTrue(unsigned g, GINTERPRET& I);
    void forceElementsOfFalse(unsigned g, GINTERPRET& I);
    void PropagateCount(const AggregateAtomInfo& g, bool mustBeTrue, GINTERPRET& I);
    void PropagateMustBeTrueMax(const AggregateAtomInfo& g, GINTERPRET& I);
    void PropagateMustBeTrueSum(const AggregateAtomInfo& g, GINTERPRET& I);
    void PropagateMustBeTrueTimes(const AggregateAtomInfo& g, GINTERPRET& I);
    void PropagateFalseMax(const AggregateAtomInfo& g, GINTERPRET& I);
    void PropagateFalseMin(const AggregateAtomInfo& g, GINTERPRET& I);
    void PropagateFalseSum(const AggregateAtomInfo& g, GINTERPRET& I);
    void PropagateFalseTimes(const AggregateAtomInfo& g, GINTERPRET& I);
    void assignIfUndefined(GINTERPRET& I, unsigned atom, TruthValue value);

    // ---- deterministic step (well_founded.cpp) ----
    bool WellFounded(GINTERPRET& I);
    void printDeterministicModel(const GINTERPRET& I) const;

    // ---- search (search.cpp) ----
    void search(GINTERPRET& I);
    void enterLevelStatistics();
    bool partialCheckForwardsFails(GINTERPRET& I);
    bool partialCheckBacktrackingFails(GINTERPRET& I);
    bool openChoicePoint(ChoiceFrame& frame, GINTERPRET& I);
    void assignChoice(bool polarity, const TLITERAL<GATOM>& literal, GINTERPRET& I);
    void undoChoice(size_t chosenLength, GINTERPRET& I);
    void undoTrailToMark(GINTERPRET& I);
    bool AssertComplement(bool polarity, const TLITERAL<GATOM>& literal, const Height& height, GINTERPRET& I);
    bool CompleteInterpretation(GINTERPRET& I);
    void FoundCandidate(GINTERPRET& I);
    void FoundAnswerSet(GINTERPRET& I);
    bool isAnswerSet(GINTERPRET& I, std::vector<char>& mask, int& found);
    ModelChecker& checker();
    DEPGRAPH<GATOM>& dependencyGraph();
    unsigned lowestUnfoundedTrueAtom(const GINTERPRET& I, unsigned from) const;
    void shortenChosenAtoms(size_t length);

    // ---- choice by lookahead (lookahead.cpp) ----
    // Candidate tests; negativeMode: "--negpts" (else "--pospts").
    bool positiveCandidate(unsigned a, const GINTERPRET& I, bool negativeMode) const;
    bool negativeCandidate(unsigned a, const GINTERPRET& I, bool negativeMode) const;
    bool stillCandidate(const HeuristicItem& item, const GINTERPRET& I, bool negativeMode) const;
    void initialiseBinaryClauseOccurrences(unsigned a, bool negativeSide, const GINTERPRET& I);
    bool Lookahead(unsigned a, bool negative, bool asTrue, GINTERPRET& I);
    bool lookaheadLiteral(unsigned a, bool negative, GINTERPRET& I, HeuristicCounters* own,
                          HeuristicCounters* complement);
    bool applyLookaheadResults(GINTERPRET& I);
    // A new sweep: no literal tried, every binary-occurrence count 0.
    void startLookaheadSweep();
    bool lookaheadTried(unsigned a, bool negative) const;
    void markLookaheadTried(unsigned a, bool negative);
    // binaryOccurrencesNegative (negative) or binaryOccurrencesPositive of the current sweep.
    unsigned binaryOccurrences(unsigned a, bool negative) const;
    bool choosePolarity(const HeuristicItem& item) const;

    // ---- candidate sets and reuse of lookaheads (choice_tracking.cpp) ----
    void resetChoiceTracking();
    // Before the search undoes a level: its assignments become changes.
    void noteSearchUndo(const GINTERPRET& I);
    // Takes in the search's changes since the last call: stamps and candidate sets.
    void syncChoiceTracking(const GINTERPRET& I);
    bool stampNeighbourhood(unsigned x, size_t& budget);
    // The candidacy bits of a (ChoiceTracking), tested again when it was stamped since.
    uint8_t candidacyOf(unsigned a, const GINTERPRET& I) {
        if (choiceTracking.candidacyStamp[a] < choiceTracking.atomStamp[a]) retestCandidacy(a, I);
        return choiceTracking.candidacy[a];
    }
    void retestCandidacy(unsigned a, const GINTERPRET& I);
    // The sum of the binary-occurrence counts of every candidate and their number,
    // as the first pass of a sweep computes them, from the kept sum; the counts
    // of the sweep are the kept ones from now on.
    void keptThresholdSum(bool negativeMode, const GINTERPRET& I, uint64_t& sum, uint64_t& candidates);
    void releaseKeptThreshold();
    // The rules and constraints that shrink to one open literal once a is decided.
    unsigned binaryClauseCount(unsigned a, bool negativeSide, const GINTERPRET& I);
    unsigned countBinaryClauseOccurrences(unsigned a, bool negativeSide, const GINTERPRET& I) const;
    // One lookahead into `result` (when consistent); true on a conflict.
    bool lookaheadInto(unsigned a, bool negative, bool asTrue, GINTERPRET& I, HeuristicCounters& result);
    const LookaheadRecord* reusableLookahead(unsigned a, LookaheadAssumption assumption);
    void countReuse(bool stood);
    void recordLookahead(unsigned a, LookaheadAssumption assumption, bool failed);
    void checkReusedLookahead(const LookaheadRecord& record, bool failed) const;
    void restartEpochs();
    ChoiceTracking choiceTracking;

    // ---- helpers on rules ----
    bool isAggregateAtom(unsigned a) const { return atomIsAggregate[a] != 0; }
    bool hasOtherHeadAtomInComponent(uint32_t r, unsigned a) const;
    bool inDisjunctiveCycle(unsigned a) const { return atomInDisjunctiveCycle[a] != 0; }
    [[gnu::always_inline]] void saveCounter(unsigned& field) { ruleCounterStack.save({&field, field}, level); }
    [[gnu::always_inline]] void setCounter(unsigned& field, unsigned value) {
        saveCounter(field);
        field = value;
    }
    [[gnu::always_inline]] void setSupportCount(unsigned a, unsigned value) {
        supportCountStack.save({&supportCount[a], supportCount[a]}, level);
        supportCount[a] = value;
    }

    // ---- search structures ----
    AssignmentQueue propagationQueue;  // assignments waiting for propagation
    AssignmentQueue lookaheadQueue;    // literals proved by failed lookaheads
    STACK<SavedWord<unsigned>> ruleCounterStack;  // undo of rule and constraint counters
    STACK<SavedWord<unsigned>> supportCountStack; // undo of supportCount entries
    STACK<AggregateSnapshot> aggregateStack;      // undo of aggregate-function bounds
    STACK<uint32_t> closedBinaryLiterals;         // undo of closeBinaryLiteral: the literals
    std::vector<unsigned> gusComponentQueue;   // components waiting for the unfounded-set step
    size_t gusComponentQueueHead = 0;          // first waiting entry of gusComponentQueue
    std::vector<char> gusComponentQueued;      // by component: 1 while in gusComponentQueue
    bool gusActive = false;                    // some component is cyclic and head-cycle-free

    RuleTable ruleTable;                                // the ground rules as the search walks them
    ConstraintTable constraintTable;                    // the ground constraints
    ConstraintTable weakConstraintTable;                // the ground weak constraints
    OccurrenceIndex headOccurrences;                    // rules with the atom in the head
    OccurrenceIndex positiveBodyOccurrences;            // rules with the atom as positive body literal
    std::vector<uint32_t> positiveBodyInternalEnd;      // by atom: end of the component-internal part
    OccurrenceIndex negativeBodyOccurrences;            // rules with the atom as negative body literal
    ConstraintOccurrences positiveConstraintOccurrences;  // constraints with the atom positive
    ConstraintOccurrences negativeConstraintOccurrences;  // constraints with the atom negative
    OccurrenceChain positiveConstraintChain;            // the entries of positiveConstraintOccurrences to visit
    OccurrenceChain negativeConstraintChain;            // the entries of negativeConstraintOccurrences to visit
    OccurrenceIndex positiveWeakConstraintOccurrences;  // weak constraints with the atom positive
    OccurrenceIndex negativeWeakConstraintOccurrences;  // weak constraints with the atom negative
    std::vector<unsigned> supportCount;  // by atom: rules that can still support it (not kept while it is false)
    // By atom: the rule Propagate_OnePotentiallySupportingRule found last, or NO_RULE;
    // tried first next time. A hint only: never undone.
    std::vector<uint32_t> lastSupportingRule;
    std::vector<char> atomIsAggregate;   // by atom: an aggregate atom
    std::vector<char> atomInDisjunctiveCycle;  // by atom: not aggregate, in a cyclic component with a head cycle
    // By atom: which of its occurrence lists are not empty, so that the transitions
    // of false and true values pass over the empty ones with one load.
    enum AtomRole : uint16_t {
        IN_AGGREGATE = 1,         // an aggregate atom or an element of some aggregate
        IN_HEAD = 2,              // headOccurrences
        IN_POSITIVE_BODY = 4,     // positiveBodyOccurrences
        IN_NEGATIVE_BODY = 8,     // negativeBodyOccurrences
        IN_POSITIVE_CONSTRAINT = 16,  // positiveConstraintOccurrences
        IN_NEGATIVE_CONSTRAINT = 32,  // negativeConstraintOccurrences
        IN_WEAK_CONSTRAINT = 64,  // either list of weak-constraint occurrences
        IN_BINARY_CONSTRAINT = 128,  // inBinaryConstraint: the falsity of either literal is noted
        IN_GUESS_RULE = 256,  // its only head occurrence is a guess rule (guessHeadBecameTrue)
        IN_WIDE_POSITIVE_CONSTRAINT = 512,  // wideConstraintOccurrences of the positive literal
        IN_WIDE_NEGATIVE_CONSTRAINT = 1024,  // wideConstraintOccurrences of the negative literal
        IN_TERNARY_POSITIVE_CONSTRAINT = 2048,  // ternaryConstraintPartners of the positive literal
        IN_TERNARY_NEGATIVE_CONSTRAINT = 4096,  // ternaryConstraintPartners of the negative literal
        // The falsity of either literal is noted (literalFalsePropagated, ternaryNotes).
        NOTED = IN_BINARY_CONSTRAINT | IN_TERNARY_POSITIVE_CONSTRAINT | IN_TERNARY_NEGATIVE_CONSTRAINT,
        ONLY_TERNARY_POSITIVE = 8192,  // every constraint holding the positive literal is ternary
        // The other head atom of its guess rule occurs in that rule alone (guessHeadBecameFalse).
        PARTNER_ONLY_IN_GUESS_RULE = 16384
    };
    std::vector<uint16_t> atomRoles;
    std::vector<CostValue> weakWeight;   // by weak constraint: weight in thousandths
    std::vector<unsigned> weakLevel;     // by weak constraint: its cost level's place (from 1) in CostLevelTable
    std::vector<CostValue> maxWeakWeight;  // by level - 1: greatest weight of a weak constraint

    // Aggregates: element atom -> (function, element) occurrences, function -> aggregate atoms.
    std::vector<uint32_t> aggregateElementOffsets;                   // by atom, one extra at the end
    std::vector<std::pair<unsigned, TERM>> aggregateElementOccurrences;  // (function index, element value)
    std::vector<std::vector<unsigned>> aggregateAtomsOfFunction;     // by function index
    std::vector<std::vector<AggregateElement>> aggregateElements;    // by function index: ground set in order
    std::vector<AggregateValue> knownTrueProducts;  // by function index: #times product of the elements true after grounding
    std::vector<AggregateAtomInfo> aggregateAtoms;                   // one per aggregate atom in the program
    std::vector<uint32_t> aggregateAtomIndex;                        // by atom: index into aggregateAtoms

    // Lookahead bookkeeping of a sweep; marks and counts of earlier sweeps count as unset.
    uint32_t lookaheadSweep = 0;                   // the current sweep
    std::vector<uint32_t> lookaheadTriedPositive;  // by atom: sweep of the last lookahead on the atom
    std::vector<uint32_t> lookaheadTriedNegative;  // by atom: sweep of the last lookahead on its negation
    std::vector<unsigned> binaryOccurrencesNegative;  // by atom: binary clauses containing it negatively
    std::vector<unsigned> binaryOccurrencesPositive;  // by atom: binary clauses containing it positively
    std::vector<uint32_t> binaryOccurrencesSweep;  // by atom: sweep of its two binary-occurrence counts

    GroundComponents components;  // the ground graph's components as flat arrays
    std::vector<ChoiceFrame> frames;  // one per open choice point of the search
    bool structuresBuilt = false;     // occurrence lists exist (they do not depend on the interpretation)
    bool weakConstraintCheckPending = false;  // a weak constraint became violated in this propagation pass

    HeuristicCounters counters;            // accumulated by propagation (undefEliminated: by Lookahead)
    HeuristicCounters lookaheadCounters;   // result slot of a lookahead
    HeuristicCounters complementCounters;  // second result slot

    // ---- unfounded-set sources (unfounded_sets.cpp) ----
    UnfoundedSetSources sources;  // support kept between unfounded-set steps
    void resetUnfoundedSetSources();
    void markDirty(unsigned c, unsigned x);
    void parkUnsourcedAtom(unsigned c, unsigned x);
    void giveSource(unsigned x, uint32_t r, uint32_t rank);
    bool hasOtherTrueHead(uint32_t r, unsigned x, const GINTERPRET& I) const;
    bool canReplaceSource(uint32_t r, uint32_t old, unsigned x, int c, const GINTERPRET& I) const;
    void doubtSource(unsigned x);
    void settleDoubtedSources(unsigned c, const GINTERPRET& I);
    void loseSource(unsigned x, const GINTERPRET& I);
    void spreadLostSources(const GINTERPRET& I);
    void withdrawSources(uint32_t r);
    void headAtomBecameTrue(unsigned a);

    // ---- constraints (propagation.cpp) ----
    // Binary and ternary constraints keep no satisfied mark or counts: such a
    // constraint counts as satisfied once the falsity of one of its literals has
    // been propagated, and its open literals are those whose complements' falsity
    // has not (a ternary constraint with one left forces it, with none is
    // violated) -- what the marks and counts of a wider constraint say, read off
    // its literals. The propagation of each false literal is noted here: for
    // binary constraints in a word per literal, for ternary ones in a byte per
    // literal that tells its truth as well (LiteralNotes). Every
    // assignment a level keeps has been propagated at that level (a conflict undoes
    // the level), so the notes of an atom are taken back with its value when the
    // trail undoes its assignment from undefined (undoTrailToMark), and need no undo
    // stack. Literals are numbered atom * 2, plus 1 when negative. The partner
    // lists keep apart the partners already satisfied outside lookaheads, which a
    // lookahead need not visit.
    std::vector<unsigned> literalFalsePropagated;  // by literal; empty without binary constraints
    LiteralNotes ternaryNotes;                     // empty without ternary constraints
    BinaryPartnerLists binaryConstraintPartners;   // by literal: the other literal of each binary constraint
    bool lookingAhead = false;                     // a lookahead propagates: partner lists stay as they are
    std::vector<char> inBinaryConstraint;          // by atom: either literal is in a binary constraint
    TernaryOccurrences ternaryConstraintPartners;  // by literal: the other two literals of each ternary constraint
    OccurrenceIndex wideConstraintOccurrences;     // by literal: the wider constraints holding it
    using ConstraintRange = ConstraintOccurrences::Range;
    using TernaryRange = TernaryOccurrences::Range;
    void constraintsBecameSatisfied(unsigned a, bool negative, uint16_t roles);
    uint32_t partnersNotNoted(Range partners) const;
    void closeBinaryLiteral(uint32_t literal);
    void reopenBinaryLiteral(uint32_t literal);  // undoes closeBinaryLiteral
    template <bool negative>
    bool constraintLiteralsBecameTrue(unsigned a, uint16_t roles, GINTERPRET& I);
    bool binaryConstraintLiteralBecameTrue(const ConstraintOccurrence& o, GINTERPRET& I);
    bool ternaryConstraintLiteralBecameTrue(const TernaryOccurrence& o, const uint8_t* notes, GINTERPRET& I);
    bool ternaryOccurrenceBecameTrue(uint32_t position, GINTERPRET& I);
    unsigned constraintsWithTwoOpenLiterals(unsigned a, bool negative, const GINTERPRET& I) const;

    // Backjumping (reasons.h).
    static constexpr uint32_t NO_RULE = ~0u;
    ReasonRecords reasons;                                // by atom: what derived its value
    std::vector<uint32_t> reasonWalk;                     // nodes whose heights are being worked out
    std::vector<uint32_t> levelWalk;                      // nodes of a conflict's level still to follow
    Reason notedConflict;                                 // stated by the failing propagator
    bool conflictNoted = false;                           // ... since the propagation began
    Height conflictHeight;                                // height of the last conflict found
    Height lookaheadProvedHeight;                         // height of the literal in lookaheadQueue
    bool backjumping = backjumpingEnabled();              // off: chronological backtracking
};

// ---- assignments (inline: propagation assigns at every step) ----

// Stores the value, counts it and queues it for propagation; returns the value it replaces.
// The atoms that leave UNDEFINED are not counted here: a lookahead reads their
// count off its trail (Lookahead).
template <bool queued>
[[gnu::always_inline]] inline TruthValue MODEL_GENERATOR::setValue(GINTERPRET& I, unsigned a, TruthValue v) {
    auto bump = [](int32_t& counter) { counter = int32_t(uint32_t(counter) + 1); };
    switch (v) {
        case MUST_BE_TRUE:
            bump(counters.mbtIntroduced);
            if (supportCount[a] == 2) bump(counters.mbt2Introduced);
            if (supportCount[a] == 3) bump(counters.mbt3Introduced);
            ++I.mbtCount;
            break;
        case TRUE_FROM_MUST_BE_TRUE:
            bump(counters.mbtEliminated);
            if (supportCount[a] == 2) bump(counters.mbt2Eliminated);
            if (supportCount[a] == 3) bump(counters.mbt3Eliminated);
            --I.mbtCount;
            break;
        default:
            break;
    }
    const TruthValue old = I.values[a];
    if (I.recordTrail) I.trail.emplace_back(int(a), old);
    I.values[a] = v;
    if constexpr (queued) propagationQueue.push(v, a);
    return old;
}

[[gnu::always_inline]] inline void MODEL_GENERATOR::assign(GINTERPRET& I, unsigned a, TruthValue v) {
    const TruthValue old = setValue(I, a, v);
    reasons.record(a, old, v, ReasonKind::EVERY_LEVEL, level);
}

[[gnu::always_inline]] inline void MODEL_GENERATOR::assign(GINTERPRET& I, unsigned a, TruthValue v, ReasonKind kind) {
    const TruthValue old = setValue(I, a, v);
    reasons.record(a, old, v, kind, level);
}

[[gnu::always_inline]] inline void MODEL_GENERATOR::assign(GINTERPRET& I, unsigned a, TruthValue v, const Reason& reason) {
    const TruthValue old = setValue(I, a, v);
    reasons.record(a, old, v, reason, level);
}

// Inline: most atoms have more rules left than a support step looks at, as
// `hasq(X) :- q(X,Y).` has one per Y.
template <bool unsupportedInline>
[[gnu::always_inline]] inline bool MODEL_GENERATOR::headAtomLosesSupport(unsigned h, GINTERPRET& I) {
    const TruthValue v = I.values[h];
    // A false atom needs no support, and nothing reads its count: the count
    // is left as it is, and undoing the level that falsified it restores it.
    if (v == FALSE) return true;
    setSupportCount(h, supportCount[h] - 1);
    if (gusActive) enqueueGUSComponent(components.of(h));
    const unsigned left = supportCount[h];
    if (left > 3 || (left > 1 && v != MUST_BE_TRUE)) return true;
    if constexpr (unsupportedInline) {
        if (left == 0 && v == UNDEFINED) {
            assign(I, h, FALSE, reasons.reason(ReasonKind::UNSUPPORTED, NO_RULE, h));
            return true;
        }
    }
    return supportRanLow(h, v, I);
}

[[gnu::always_inline]] inline void MODEL_GENERATOR::deriveHeadAtom(uint32_t r, const Reason& reason, GINTERPRET& I) {
    for (const uint32_t* h = ruleTable.head(r); h != ruleTable.headEnd(r); ++h) {
        const TruthValue v = I.values[*h];
        if (v == UNDEFINED || v == MUST_BE_TRUE) {
            assign(I, *h, v == UNDEFINED ? TRUE_FROM_UNDEFINED : TRUE_FROM_MUST_BE_TRUE, reason);
            if (inDisjunctiveCycle(*h)) counters.dTrueAtom = int32_t(uint32_t(counters.dTrueAtom) + 1);
            return;
        }
    }
}

[[gnu::always_inline]] inline bool MODEL_GENERATOR::deriveFromRule(uint32_t r, GINTERPRET& I) {
    const RuleState& c = ruleTable.state[r];
    if (c.mbtPositiveBody != 0 || c.undefinedHead != 1) return Propagate_DeriveFromRule(r, I);
    deriveHeadAtom(r, ruleReason(r), I);
    return true;
}

inline void MODEL_GENERATOR::assign(GINTERPRET& I, unsigned a, TruthValue v, const Height& height) {
    const TruthValue old = setValue(I, a, v);
    reasons.record(a, old, v, ReasonKind::GIVEN, level);
    reasons.keepGiven(a, old, height, level);
}
