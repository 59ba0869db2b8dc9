// GROUNDING: the grounder. It replaces the variables of the program by constants,
// one component of the dependency graph after the other, evaluating the recursive
// rules of a component semi-naively; then it simplifies the ground rules and
// instantiates the constraints and the weak constraints. Its results stay in the
// global containers: GroundRules, GroundConstraints, GroundWeakConstraints,
// ViolatedWeakConstraints, GroundInterpretation, the ground-atom and aggregate
// tables and weakConstraintLevels.
//
// Usage: GROUNDING grounder(&graph, instantiateOnly); bool ok = grounder.Instantiate(error);
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "core/constraint.h"
#include "core/rule.h"
#include "core/term.h"
#include "grounding/atom_index.h"
#include "grounding/atom_store.h"
#include "grounding/backjumping.h"
#include "grounding/cell.h"
#include "grounding/component_plan.h"
#include "grounding/ordered_body.h"

using CONSTRAINT = TCONSTRAINT<TLITERAL<ATOM>>;
using WEAKCONSTRAINT = TWEAKCONSTRAINT<TLITERAL<ATOM>>;
using GROUND_BODY = TCONJUNCTION<TLITERAL<GATOM>>;

class GROUNDING {
  public:
    // The callback the join calls with every complete substitution of a clause.
    template <class T>
    using HEAD_CALLBACK = void (GROUNDING::*)(const T& clause, bool& newAtoms, unsigned component);

    enum Status : int { OK = 0, ALWAYS_VIOLATED = 1, FAILED = 2 };

    // A grounder over the components of `plan`; `instantiateOnly` is the driver's
    // "-instantiate" flag. Loads the input facts.
    GROUNDING(ComponentPlan plan, int instantiateOnly);
    // The same over the driver's dependency graph of the rules (grounding order).
    GROUNDING(const DEPGRAPH<ATOM>* graph, int instantiateOnly)
        : GROUNDING(planOf(*graph), instantiateOnly) {}
    GROUNDING(const GROUNDING&) = delete;
    GROUNDING& operator=(const GROUNDING&) = delete;

    // Grounds the whole program once. True when it completed; false when it stopped,
    // with `error` true for an error (status 2 or a rejected aggregate) and false for
    // a constraint that is always violated (status 1).
    bool Instantiate(bool& error);

    // ---- grounder state ----
    std::vector<TERM> substitution;        // per variable number; the null term when unbound
    std::vector<int> noUndefined;          // per predicate: no atom of it was derived undefined yet
    std::vector<int> solved;               // per predicate: every atom of it is known
    std::vector<unsigned> atomCount;       // per predicate: atoms known (facts plus committed ones)
    std::vector<unsigned> deltaCount;      // per predicate: atoms in the delta
    std::vector<unsigned> nextDeltaCount;  // per predicate: atoms put into the next delta
    ComponentPlan graph;                   // components in evaluation order with their rules
    int instantiateOnly;                   // "-instantiate": an always-violated constraint prints itself
    int status = OK;                       // Status; never set back to OK

    // ---- component loop ----
    void commitDelta();
    bool checkAggregateRecursion(const RULE& rule, unsigned component) const;
    bool instantiatedEarlier(const RULE& rule, unsigned component) const;
    void cleanUp();

    // ---- clause instantiation ----
    void InstantiateRule(const RULE& rule, int exit, bool& newAtoms, int iteration, unsigned component);
    void InstantiateConstraint(const CONSTRAINT& constraint, int iteration);
    void InstantiateWeakConstraint(const WEAKCONSTRAINT& constraint, int iteration);
    template <class T>
    void instantiateHeadless(const T& clause, TYPECLAUSE type, HEAD_CALLBACK<T> add, int iteration);
    bool readsDelta(const BODY& body) const;
    void collectHeadVariables(const RULE& rule, std::vector<uint8_t>& headVariables) const;
    template <class T>
    bool failedInstantiation(const T& clause, bool& error);

    // ---- the join ----
    template <class T>
    void InstantiateBody(OrderedBody& body, TYPECLAUSE type, bool& exitRound, const T& clause, bool& newAtoms,
                         HEAD_CALLBACK<T> callback, unsigned component,
                         const std::vector<uint8_t>* headVariables);
    // The next match of an ordinary literal (built-ins are evaluated by evaluateBuiltin).
    bool matchLiteral(const ATOM& literal, cell& c);
    bool isGroundLiteralTrue(const ATOM& atom);
    void unbindLiteral(const TLITERAL<ATOM>& literal, const cell& c);
    void unbindAggregate(AGGREGATEATOM& aggregate);

    // ---- aggregates ----
    bool MatchAggregate(const TLITERAL<ATOM>& literal);
    bool checkAggregateLiteral(const TLITERAL<ATOM>& literal);

    // ---- ground clauses ----
    void addGroundRule(const RULE& rule, bool& newAtoms, unsigned component);
    bool isHeadTrue(const TDISJUNCTION<ATOM>& head);
    void simplifyBody(const BODY& body, bool withDelta);
    void addGroundConstraint(const CONSTRAINT& constraint, bool& newAtoms, unsigned component);
    void addGroundWeakConstraint(const WEAKCONSTRAINT& constraint, bool& newAtoms, unsigned component);
    bool skipConstraint(const CONSTRAINT& constraint) const;
    void simplifyGroundRules();

  private:
    OrderingContext orderingContext(bool withDeltaCounts);
    void startIteration();
    void emptyDeltas();
    void dropUnsolvedIndexes();
    template <class VISIT>
    bool forEachOpenPredicate(const BODY& body, VISIT&& visit) const;
    // Indexes the recursive rules of a component by the predicates their open literals read.
    void indexDeltaReaders(const ComponentPlan::Program& program);
    // The recursive rules (ascending) that can use an atom of the current delta.
    const std::vector<uint32_t>& rulesReadingDelta();
    // Runs `instantiate`; with "-stats-grounding++" announces the clause and times it.
    template <class T, class INSTANTIATE>
    void withClauseStatistics(const T& clause, INSTANTIATE&& instantiate);
    bool stop(bool result);
    bool isAtomKnown(StoredAtom atom, int mode) const;
    void pushCell(const OrderedBody& body, int position);
    cell& topCell() { return cells_[cellCount_ - 1]; }
    void backjumpTo(OrderedBody& body, int target);
    TERM guardValue(const TERM& guard) const;
    void checkGuards(const TLITERAL<ATOM>& literal) const;
    void putIntoNextDelta(StoredAtom atom, bool asTrue, bool& newAtoms);

    ATOMINDEX atomIndex;                     // distinct-value statistics for the body ordering
    AtomStore store_;                        // every atom the grounder knows, by source
    std::vector<unsigned> deltaPredicates_;  // predicates with atoms in the delta
    std::vector<unsigned> nextPredicates_;   // predicates with atoms in the next delta
    unsigned committedTrueCount_ = 0;        // true atoms committed so far
    bool cleanedUp_ = false;                 // cleanUp ran: the store is released

    // Scratch of the join and the callbacks, reused from clause to clause.
    std::vector<cell> cells_;               // cell stack; the first cellCount_ are in use
    size_t cellCount_ = 0;                  // cells in use
    cell aggregateCell_;                    // matching state of an aggregate's auxiliary atom
    std::vector<StoredAtom> matchedAtoms_;  // per body literal: the atom its last match used
    std::vector<StoredAtom> headAtoms_;     // per head atom of the instance at hand
    std::vector<GATOM> headGroundAtoms_;    // distinct interned head atoms of the instance
    GroundHeadFilter headDuplicates_;       // over headGroundAtoms_
    GROUND_BODY groundBody_;                // the instance's ground body; copied out at its exact size
    GroundBodyFilter bodyDuplicates_;       // over groundBody_
    std::vector<TERM> arguments_;           // instance arguments for store look-ups
    bool inJoin_ = false;                   // matchedAtoms_ describes the current substitution
    std::vector<uint8_t> skippedRules_;     // per rule of the component at hand: instantiated earlier
    std::vector<std::vector<uint32_t>> rulesReading_;  // per predicate: recursive rules with an open literal over it
    std::vector<unsigned> readPredicates_;             // predicates whose rulesReading_ entry is filled
    std::vector<uint32_t> alwaysVisited_;              // recursive rules that read the delta whatever it holds
    std::vector<uint32_t> visitedRules_;               // scratch: the rules one iteration visits

    // Made on first use, so that rules with long heads and long constraints cost linear time.
    mutable std::unordered_map<const RULE*, unsigned> firstHeadComponent_;  // per rule: its head's earliest component
    mutable std::unordered_map<unsigned, std::unordered_map<unsigned, const RULE*>>
        uniqueDefiners_;  // per component: by predicate, the one rule defining it (null: several)
};
