// The model checker: whether an interpretation of the model generator has an
// unfounded set among its true and must-be-true atoms (the minimality check of a
// candidate, or the partial checks during the search), and the quick re-checks of
// a remembered unfounded set while the search backjumps.
//
// Each model generator has its own checker, made at its first check over the
// generator's ground rules, which must not change while it exists. It keeps from
// one check to the next everything the checks build: the rules copied into flat
// tables (the whole program at once, a component's program when a check first
// needs it), the supports its last reduction over them found (the next one tries
// them first), the candidate sets, the check program and the tables of its
// satisfiability search. A check then reads only the rules whose head meets the
// set it asks about and allocates nothing once the tables have grown. Nothing
// lives in process-wide state but the maxima of the statistics, so a model
// generator run inside another one's callback (the planning front-end's security
// checks) leaves the outer checker as it was.
#pragma once

#include <memory>
#include <vector>

#include "checker/candidate_set.h"
#include "checker/check_program.h"
#include "checker/check_rules.h"
#include "checker/conflict_driven_search.h"
#include "checker/sat_search.h"
#include "checker/unfounded_set_reduction.h"
#include "core/ginterpret.h"
#include "depgraph/depgraph.h"

class ModelChecker {
  public:
    // The checker of the ground program `groundRules` over `atomCount` atoms.
    ModelChecker(const std::vector<GroundRule>& groundRules, size_t atomCount);

    // 1 when the interpretation passes (shows no unfounded set), else 0. The check
    // mode is `modelCheckMode` ("-OMm="); headCycleFree says the program is known
    // to be head-cycle-free. *unfoundedSetFound (when given) is set to 0, and to 1
    // when a check program found an unfounded set, which is then written into
    // *unfoundedMask (one byte per ground atom). The interpretation and the graph
    // are only read (the graph fills its lazily computed answers).
    int ModelCheck(const GINTERPRET& interpretation, unsigned headCycleFree, DEPGRAPH<GATOM>* groundGraph,
                   char** chosenAtoms, char** unfoundedMask, int* unfoundedSetFound);

    // 1 when the set in `mask` is still unfounded in the interpretation (no ground
    // rule can support one of its atoms from outside it), else 0. Collects into
    // `recheckRules` the rules that touch the set but are blocked now, up to the
    // first rule that can support it.
    int QuickCheckCollect(const char* mask, const GINTERPRET& interpretation,
                          std::vector<const GroundRule*>& recheckRules);
    // The same test over the rules collected before.
    int QuickRecheck(const char* mask, const GINTERPRET& interpretation,
                     const std::vector<const GroundRule*>& recheckRules);

  private:
    // What the candidate set left after the reduction is decided by...
    enum CheckKind {
        REDUCTION_ONLY = 0,  // ... nothing: only head-cycle-free graphs get here
        CHECK_PROGRAM = 2    // ... a check program and the satisfiability search
    };

    int CheckModel(DEPGRAPH<GATOM>& graph, const GINTERPRET& I, const char* chosenAtoms, bool reduceFirst,
                   CheckKind kind);
    int CheckComponent(DEPGRAPH<GATOM>& graph, const GINTERPRET& I, const char* chosenAtoms, unsigned c,
                       CheckKind kind);
    int CheckModelComponent(const CheckRules& rules, const GINTERPRET& I, const char* chosenAtoms,
                            const CandidateSet& set, CheckKind kind);
    // Mode 5: the components of the reduced program checked one by one.
    int checkReducedProgram(const GINTERPRET& I, const char* chosenAtoms);
    bool checkProgramHasNoModel(const CheckRules& rules, const GINTERPRET& I, const char* chosenAtoms,
                                const CandidateSet& set);

    // A program a check reduces over, with the supports its last reduction found.
    struct ReducedRules {
        CheckRules rules;
        SupportTrace supports;
    };
    ReducedRules& componentRules(DEPGRAPH<GATOM>& graph, unsigned c);

    ReducedRules groundRules_;                                  // the whole ground program, indexed
    std::vector<std::unique_ptr<ReducedRules>> componentRules_;  // by component of the ground graph; null until used
    SupportTrace noSupports_;                                   // mode 5: the reductions of reduced components
    CandidateSet candidates_;                                 // the set of the check in progress
    CandidateSet componentAtoms_;                             // mode 5: the atoms of one reduced component
    UnfoundedSetReduction reduction_;
    CheckProgramBuilder builder_;
    CheckProgram program_;
    SatSolver solver_;
    ConflictDrivenSearch quickVerdict_;     // decides check programs without a model
    bool lastCheckHadModel_ = true;          // the last check program decided had a model
    std::vector<unsigned> maskMembers_;     // scratch of QuickCheckCollect: the atoms of the remembered set
    std::vector<uint32_t> touching_;        // scratch of QuickCheckCollect: rules with a head atom in it

    // The caller's out-arguments of the check in progress.
    char** currentUnfoundedMask = nullptr;
    int* currentUnfoundedSetFound = nullptr;
};
