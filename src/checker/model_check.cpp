// The dispatch of a model check over the check modes ("-OMm="):
//   0  reduce the candidate set by external support; on a graph that is not
//      head-cycle-free, ask a check program about what is left;
//   1  the same per component of the ground graph (check programs only for
//      components with a head cycle);
//   5  reduce, cut the rules down to the reduced program, and check its
//      components one by one;
//   9  a check program over the whole candidate set, without a reduction.
// Every mode gives the same verdict on a candidate; they differ in the work and
// in the unfounded set they report.
#include "checker/model_check.h"

#include <algorithm>
#include <type_traits>

#include "checker/candidate_set.h"
#include "checker/check_program.h"
#include "checker/model_check_maxima.h"
#include "checker/sat_search.h"
#include "checker/unfounded_set_reduction.h"
#include "core/exit_routines.h"
#include "core/option_cells.h"
#include "core/timer.h"

namespace {

// What the candidate set leaves after the reduction is decided by...
enum CheckKind {
    REDUCTION_ONLY = 0,  // ... nothing: only head-cycle-free graphs get here
    CHECK_PROGRAM = 2    // ... a check program and the satisfiability search
};

// The caller's out-arguments of the check in progress.
char** currentUnfoundedMask = nullptr;
int* currentUnfoundedSetFound = nullptr;

CandidateSet& candidateSet() {
    static CandidateSet set;
    return set;
}
// The atoms of one component of the reduced program (mode 5), next to its candidate set.
CandidateSet& componentSet() {
    static CandidateSet set;
    return set;
}

double secondsOf(const TIMER& timer) { return double(timer.seconds) + double(timer.microseconds) / 1000000.0; }

// Whether the check program of `set` has no model. A model is reported as the
// unfounded set. When no rule contributes, any atom of the head-only clause alone
// is unfounded. When that clause is empty (no atom of the set is chosen or
// must-be-true) no set qualifies and the check passes.
template <class RULES>
bool checkProgramHasNoModel(const RULES& rules, const GINTERPRET& I, const char* chosenAtoms,
                            const CandidateSet& set) {
    static CheckProgram program;
    if constexpr (std::is_same_v<RULES, ComponentRules>)
        BuildCheckProgramComponent(rules, I, chosenAtoms, set, program);
    else
        BuildCheckProgram(rules, I, chosenAtoms, set, program);
    if (program.headOnlyClauseEmpty()) return true;
    char* mask = currentUnfoundedMask ? *currentUnfoundedMask : nullptr;
    if (program.contributingRules > 0) {
        if (!satSolver().satCheck(program, mask, I.values.size())) return true;
    } else if (mask) {
        std::fill(mask, mask + I.values.size(), 0);
        mask[program.firstHeadOnlyAtom()] = 1;
    }
    if (currentUnfoundedSetFound) *currentUnfoundedSetFound = 1;
    return false;
}

// The inner check of a reduced candidate set, timed and counted for the maxima.
template <class RULES>
int CheckModelComponent(const RULES& rules, const GINTERPRET& I, const char* chosenAtoms, const CandidateSet& set,
                        CheckKind kind) {
    maxInnerCheckAtoms = std::max(maxInnerCheckAtoms, set.count());
    TIMER timer;
    timer.start();
    bool passes = true;
    if (!set.empty()) {
        if (kind != CHECK_PROGRAM) internalError("model check");
        passes = checkProgramHasNoModel(rules, I, chosenAtoms, set);
    }
    timer.stop();
    worstInnerCheckTime = std::max(worstInnerCheckTime, secondsOf(timer));
    return passes ? 1 : 0;
}

int CheckModel(DEPGRAPH<GATOM>& graph, const GroundRules& rules, const GINTERPRET& I, const char* chosenAtoms,
               bool reduceFirst, CheckKind kind) {
    CandidateSet& set = candidateSet();
    CandidateSetScope scope(set);
    set.build(I);
    if (reduceFirst) {
        ReduceUnfoundedSet(rules, I, set);
        if (set.empty()) return 1;
        if (graph.isHCF()) return 0;
    }
    return CheckModelComponent(rules, I, chosenAtoms, set, kind);
}

int CheckComponent(DEPGRAPH<GATOM>& graph, const GINTERPRET& I, const char* chosenAtoms, unsigned c,
                   CheckKind kind) {
    CandidateSet& set = candidateSet();
    CandidateSetScope scope(set);
    set.build(I, graph.componentMembers(c));
    ReduceUnfoundedSetComponent(graph.componentPrograms(c), I, set);
    if (set.empty()) return 1;
    if (graph.isHCF(c)) return 0;
    return CheckModelComponent(graph.componentPrograms(c), I, chosenAtoms, set, kind);
}

// Mode 5. The reduced program keeps, of every rule that could still support an
// atom of the reduced candidate set X, its true head atoms and its positive body
// atoms in X. Each of its components must pass on its own, and together they must
// cover X: an atom of X that no reduced rule mentions has no support at all.
int checkReducedProgram(const GroundRules& rules, const GINTERPRET& I, const char* chosenAtoms) {
    static const std::vector<TCONSTRAINT<TLITERAL<GATOM>>> noConstraints;
    CandidateSet& set = candidateSet();
    CandidateSetScope scope(set);
    set.build(I);
    ReduceUnfoundedSet(rules, I, set);
    const std::vector<GroundRule> reduced = BuildReducedProgram(rules, I, set);
    if (reduced.empty()) return set.empty() ? 1 : 0;
    DEPGRAPH<GATOM> graph(reduced, noConstraints, 0);
    if (graph.isHCF()) return 0;
    unsigned covered = 0;
    for (unsigned c = 0; c < graph.componentCount(); ++c) {
        CandidateSet& atoms = componentSet();
        CandidateSetScope componentScope(atoms);
        atoms.buildAll(graph.componentMembers(c), unsigned(I.values.size()));
        covered += atoms.count();
        if (!graph.isHCF(c)) {
            if (!CheckModelComponent(graph.componentPrograms(c), I, chosenAtoms, atoms, CHECK_PROGRAM)) return 0;
        } else {
            ReduceUnfoundedSetComponent(graph.componentPrograms(c), I, atoms);
            if (!atoms.empty()) return 0;
        }
    }
    return covered >= set.count() ? 1 : 0;
}

}  // namespace

int ModelCheck(const GINTERPRET& I, const GroundRules& groundRules, unsigned headCycleFree,
               DEPGRAPH<GATOM>* groundGraph, char** chosenAtoms, char** unfoundedMask, int* unfoundedSetFound) {
    currentUnfoundedMask = unfoundedMask;
    currentUnfoundedSetFound = unfoundedSetFound;
    if (unfoundedSetFound) *unfoundedSetFound = 0;
    TIMER timer;
    timer.start();
    DEPGRAPH<GATOM>& graph = *groundGraph;
    const char* chosen = *chosenAtoms;
    int result = 1;
    switch (modelCheckMode) {
        case 0:
            result = CheckModel(graph, groundRules, I, chosen, true,
                                headCycleFree || graph.isHCF() ? REDUCTION_ONLY : CHECK_PROGRAM);
            break;
        case 1:
            for (unsigned c = 0; c < graph.componentCount() && result; ++c)
                result = CheckComponent(graph, I, chosen, c, CHECK_PROGRAM);
            break;
        case 5:
            result = checkReducedProgram(groundRules, I, chosen);
            break;
        case 9:
            result = CheckModel(graph, groundRules, I, chosen, false, CHECK_PROGRAM);
            break;
        default:
            internalError("model check");
    }
    timer.stop();
    worstCheckTime = std::max(worstCheckTime, secondsOf(timer));
    return result;
}
