#include "frontends/planning/secure_check.h"

#include <algorithm>
#include <memory>

#include "core/globals.h"
#include "core/option_cells.h"
#include "frontends/planning/plan_atoms.h"
#include "frontends/planning/plan_cache.h"
#include "frontends/planning/planning.h"

unsigned secureChecksDone = 0;
unsigned planCacheHits = 0;

namespace {

using GroundBody = TCONJUNCTION<TLITERAL<GATOM>>;

// A literal the model makes false: a positive one over a false atom, a negative
// one over a true (or must-be-true) atom.
bool falseIn(const GINTERPRET& model, const TLITERAL<GATOM>& literal) {
    const TruthValue value = model.values[literal.atom.getIndex()];
    return literal.negative ? (isTrue(value) || value == MUST_BE_TRUE) : value == FALSE;
}

// The body needs an action the plan does not execute, or rules out one it does.
bool contradictsPlan(const GINTERPRET& model, const GroundBody& body) {
    return std::any_of(body.begin(), body.end(), [&](const TLITERAL<GATOM>& literal) {
        return actionMask[literal.atom.getIndex()] && falseIn(model, literal);
    });
}

GroundRule abnormalIf(GroundBody body) {
    return GroundRule(TDISJUNCTION<GATOM>{absAtom}, std::make_unique<GroundBody>(std::move(body)));
}

// How a constraint enters the check program.
enum class ConstraintRole { LEFT_OUT, STATIC, DYNAMIC };

// Constraints over the initial state and the static atoms hold in every run; those
// over later states or over the plan's actions say when a run is abnormal; those
// that need an action outside the plan never fire.
ConstraintRole roleOf(const GINTERPRET& model, const GroundConstraint& constraint) {
    for (const TLITERAL<GATOM>& literal : constraint) {
        const unsigned atom = literal.atom.getIndex();
        if (fluentMask[atom] && timeOfAtom(GroundAtoms[atom]) != 0) return ConstraintRole::DYNAMIC;
        if (actionMask[atom]) return falseIn(model, literal) ? ConstraintRole::LEFT_OUT : ConstraintRole::DYNAMIC;
    }
    return ConstraintRole::STATIC;
}

struct CheckProgram {
    std::vector<GroundRule> rules;
    std::vector<GroundConstraint> constraints;
};

CheckProgram buildCheckProgram(const GINTERPRET& model, const GATOMSET& plan, const std::vector<GroundRule>& rules,
                               const std::vector<GroundConstraint>& constraints, int method) {
    CheckProgram check;
    // Every action of the plan is executed.
    for (unsigned action : plan) {
        GroundBody body;
        body.add(TLITERAL<GATOM>(true, GATOM(action)));
        check.rules.push_back(abnormalIf(std::move(body)));
    }
    for (const GroundRule& rule : rules) {
        const GATOM head = rule.head->front();
        if (actionMask[head.getIndex()]) {
            // An action of the plan is derived where its executability holds; others never.
            if (isTrueIn(model, head.getIndex()))
                check.rules.emplace_back(TDISJUNCTION<GATOM>{head},
                                         rule.body ? std::make_unique<GroundBody>(*rule.body) : nullptr);
        } else if (!rule.body || !contradictsPlan(model, *rule.body)) {
            check.rules.push_back(rule);
        }
    }
    bool goalSeen = false;
    for (const GroundConstraint& constraint : constraints) {
        if (constraint.empty()) continue;  // "$abs" derived by grounding: no plan reaches a check
        const GATOM first = constraint[0].atom;
        if (first == goalAtom) {
            goalSeen = true;
            continue;
        }
        if (first == absAtom || first.getAtom().isAggregate()) continue;
        switch (roleOf(model, constraint)) {
            case ConstraintRole::LEFT_OUT:
                break;
            case ConstraintRole::STATIC:
                check.constraints.push_back(constraint);
                break;
            case ConstraintRole::DYNAMIC:
                if (method == 0) {
                    check.rules.push_back(abnormalIf(constraint.getBody()));
                } else {
                    check.constraints.push_back(constraint);
                    check.constraints.back().add(TLITERAL<GATOM>(true, absAtom));
                }
                break;
        }
    }
    // A run that reaches the goal without anything abnormal is no failure.
    GroundConstraint success;
    if (goalSeen) success.add(TLITERAL<GATOM>(false, goalAtom));
    success.add(TLITERAL<GATOM>(true, absAtom));
    check.constraints.push_back(std::move(success));
    return check;
}

int stopSearch(MODEL_GENERATOR*, const VATOMSET*, const GINTERPRET*) { return 0; }

}  // namespace

int hasNoAnswerSet(std::vector<GroundRule>& rules, std::vector<GroundConstraint>& constraints) {
    std::vector<GroundWeakConstraint> noWeakConstraints;
    const unsigned modelsLimit = 1;
    MODEL_GENERATOR generator(&rules, &constraints, &noWeakConstraints, nullptr, nullptr, nullptr, &modelsLimit,
                              nullptr, MODEL_CHECKS | UNFOUNDED_SETS, stopSearch, nullptr, false, nullptr, false,
                              false, false, false, 0, aggregateFunctionCount, HeuristicSequence,
                              CombineHeuristicSequence);
    generator.run();
    return generator.answerSetsComputed == 0;
}

int isPlanSecure(const GINTERPRET& model, const std::vector<GroundRule>& rules,
                 const std::vector<GroundConstraint>& constraints, int method) {
    ++secureChecksDone;
    const GATOMSET plan = markPlanAtoms(model);
    if (std::optional<bool> known = planCache[method].find(plan)) {
        ++planCacheHits;
        return *known;
    }
    CheckProgram check = buildCheckProgram(model, plan, rules, constraints, method);
    const bool secure = hasNoAnswerSet(check.rules, check.constraints);
    planCache[method].record(plan, secure);
    return secure;
}

int acceptSecurePlan(MODEL_GENERATOR*, const VATOMSET*, const GINTERPRET* model) {
    if (!(planningMode & 1)) return 1;
    if (soundCheckMethod >= 0 && isPlanSecure(*model, GroundRules, GroundConstraints, soundCheckMethod)) return 1;
    if (completeCheckMethod >= 0 && isPlanSecure(*model, GroundRules, GroundConstraints, completeCheckMethod))
        return 1;
    return isPlanSecure(*model, GroundRules, GroundConstraints, secureCheckMethod);
}
