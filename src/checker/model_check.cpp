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

#include "checker/model_check_maxima.h"
#include "checker/quick_check.h"
#include "core/exit_routines.h"
#include "core/option_cells.h"
#include "core/timer.h"

namespace {

double secondsOf(const TIMER& timer) { return double(timer.seconds) + double(timer.microseconds) / 1000000.0; }

}  // namespace

ModelChecker::ModelChecker(const std::vector<GroundRule>& groundRules, size_t atomCount)
    : groundRules_{CheckRules(groundRules, atomCount), {}} {}

// The program of component c of the ground graph, copied at its first check.
ModelChecker::ReducedRules& ModelChecker::componentRules(DEPGRAPH<GATOM>& graph, unsigned c) {
    if (componentRules_.size() < graph.componentCount()) componentRules_.resize(graph.componentCount());
    if (!componentRules_[c])
        componentRules_[c] = std::make_unique<ReducedRules>(ReducedRules{CheckRules(graph.componentPrograms(c)), {}});
    return *componentRules_[c];
}

// Whether the check program of `set` has no model. A model is reported as the
// unfounded set. When no rule contributes, any atom of the head-only clause alone
// is unfounded. When that clause is empty (no atom of the set is chosen or
// must-be-true) no set qualifies and the check passes.
bool ModelChecker::checkProgramHasNoModel(const CheckRules& rules, const GINTERPRET& I, const char* chosenAtoms,
                                          const CandidateSet& set) {
    builder_.BuildCheckProgram(rules, I, chosenAtoms, set, program_);
    if (program_.headOnlyClauseEmpty()) return true;
    char* mask = currentUnfoundedMask ? *currentUnfoundedMask : nullptr;
    if (program_.contributingRules > 0) {
        // The look-ahead search runs only for the model it finds. A check right
        // after one without a model is the first of a deeper search, and almost
        // always finds one: the conflict-driven test would only add to its cost.
        const bool tested = lastCheckHadModel_;
        lastCheckHadModel_ = true;
        if (tested && quickVerdict_.decide(program_) == ConflictDrivenSearch::Verdict::UNSATISFIABLE) {
            lastCheckHadModel_ = false;
            return true;
        }
        if (!solver_.satCheck(program_, mask, I.values.size())) {
            lastCheckHadModel_ = false;
            return true;
        }
    } else if (mask) {
        std::fill(mask, mask + I.values.size(), 0);
        mask[program_.firstHeadOnlyAtom()] = 1;
    }
    if (currentUnfoundedSetFound) *currentUnfoundedSetFound = 1;
    return false;
}

// The inner check of a reduced candidate set, timed and counted for the maxima.
int ModelChecker::CheckModelComponent(const CheckRules& rules, const GINTERPRET& I, const char* chosenAtoms,
                                      const CandidateSet& set, CheckKind kind) {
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

int ModelChecker::CheckModel(DEPGRAPH<GATOM>& graph, const GINTERPRET& I, const char* chosenAtoms, bool reduceFirst,
                             CheckKind kind) {
    CandidateSetScope scope(candidates_);
    candidates_.build(I);
    if (reduceFirst) {
        reduction_.ReduceUnfoundedSet(groundRules_.rules, I, candidates_, groundRules_.supports);
        if (candidates_.empty()) return 1;
        if (graph.isHCF()) return 0;
    }
    return CheckModelComponent(groundRules_.rules, I, chosenAtoms, candidates_, kind);
}

int ModelChecker::CheckComponent(DEPGRAPH<GATOM>& graph, const GINTERPRET& I, const char* chosenAtoms, unsigned c,
                                 CheckKind kind) {
    CandidateSetScope scope(candidates_);
    candidates_.build(I, graph.componentMembers(c));
    ReducedRules& component = componentRules(graph, c);
    reduction_.ReduceUnfoundedSet(component.rules, I, candidates_, component.supports);
    if (candidates_.empty()) return 1;
    if (graph.isHCF(c)) return 0;
    return CheckModelComponent(component.rules, I, chosenAtoms, candidates_, kind);
}

// Mode 5. The reduced program keeps, of every rule that could still support an
// atom of the reduced candidate set X, its true head atoms and its positive body
// atoms in X. Each of its components must pass on its own, and together they must
// cover X: an atom of X that no reduced rule mentions has no support at all. The
// reduced program and its graph are made for each check.
int ModelChecker::checkReducedProgram(const GINTERPRET& I, const char* chosenAtoms) {
    static const std::vector<TCONSTRAINT<TLITERAL<GATOM>>> noConstraints;
    CandidateSetScope scope(candidates_);
    candidates_.build(I);
    reduction_.ReduceUnfoundedSet(groundRules_.rules, I, candidates_, groundRules_.supports);
    const std::vector<GroundRule> reduced = builder_.BuildReducedProgram(groundRules_.rules, I, candidates_);
    if (reduced.empty()) return candidates_.empty() ? 1 : 0;
    DEPGRAPH<GATOM> graph(reduced, noConstraints, 0);
    if (graph.isHCF()) return 0;
    unsigned covered = 0;
    for (unsigned c = 0; c < graph.componentCount(); ++c) {
        CandidateSetScope componentScope(componentAtoms_);
        componentAtoms_.buildAll(graph.componentMembers(c), unsigned(I.values.size()));
        covered += componentAtoms_.count();
        const CheckRules rules(graph.componentPrograms(c));
        if (!graph.isHCF(c)) {
            if (!CheckModelComponent(rules, I, chosenAtoms, componentAtoms_, CHECK_PROGRAM)) return 0;
        } else {
            noSupports_.clear();
            reduction_.ReduceUnfoundedSet(rules, I, componentAtoms_, noSupports_);
            if (!componentAtoms_.empty()) return 0;
        }
    }
    return covered >= candidates_.count() ? 1 : 0;
}

int ModelChecker::ModelCheck(const GINTERPRET& I, unsigned headCycleFree, DEPGRAPH<GATOM>* groundGraph,
                             char** chosenAtoms, char** unfoundedMask, int* unfoundedSetFound) {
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
            result = CheckModel(graph, I, chosen, true, headCycleFree || graph.isHCF() ? REDUCTION_ONLY : CHECK_PROGRAM);
            break;
        case 1:
            for (unsigned c = 0; c < graph.componentCount() && result; ++c)
                result = CheckComponent(graph, I, chosen, c, CHECK_PROGRAM);
            break;
        case 5:
            result = checkReducedProgram(I, chosen);
            break;
        case 9:
            result = CheckModel(graph, I, chosen, false, CHECK_PROGRAM);
            break;
        default:
            internalError("model check");
    }
    timer.stop();
    worstCheckTime = std::max(worstCheckTime, secondsOf(timer));
    return result;
}

int ModelChecker::QuickCheckCollect(const char* mask, const GINTERPRET& I,
                                    std::vector<const GroundRule*>& recheckRules) {
    maskMembers_.clear();
    for (unsigned a = 0; a < I.values.size(); ++a) {
        if (mask[a]) maskMembers_.push_back(a);
    }
    const CheckRules& rules = groundRules_.rules;
    rules.rulesWithHeadIn(maskMembers_, [](unsigned) { return true; }, touching_);
    for (uint32_t r : touching_) {
        switch (RuleSupportsUnfoundedSet(mask, I, rules, r)) {
            case RULE_IRRELEVANT:
                break;
            case RULE_BLOCKED:
                recheckRules.push_back(rules.rule(r));
                break;
            case RULE_SUPPORTS:
                return 0;
        }
    }
    return 1;
}

int ModelChecker::QuickRecheck(const char* mask, const GINTERPRET& I,
                               const std::vector<const GroundRule*>& recheckRules) {
    const CheckRules& rules = groundRules_.rules;
    for (const GroundRule* rule : recheckRules) {
        if (RuleSupportsUnfoundedSet(mask, I, rules, rules.positionOf(rule)) == RULE_SUPPORTS) return 0;
    }
    return 1;
}
