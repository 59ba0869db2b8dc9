#include "grounding/direct_conversion.h"

#include <algorithm>
#include <iostream>

#include "core/option_cells.h"

namespace {

enum class Decision { False, True, Open };

// The value of an aggregate in a ground program. Its symbolic set is a single ground
// literal (the parser's auxiliary atom, or the written atom), so the ground set holds
// at most that one element: known true when it is a fact, absent when its predicate
// is defined by facts and it is none, undefined otherwise. Fills the function's
// ground set and bounds as the grounder does for an instance.
void evaluateGroundAggregate(AGGREGATEFUNCTION& function, const VATOMSET& edb) {
    function.reset();
    function.groundSet = std::make_unique<AGGREGATESET>();
    if (!function.conjunction.empty()) {
        const ATOM& element = function.conjunction[0].atom;
        const TERM value = function.variables.empty() ? TERM() : function.variables[0];
        const bool definedByFacts = element.getType() == PREDICATE_NAMES::EDB_PREDICATE;
        if (!definedByFacts || edb.contains(element)) {
            if (definedByFacts)
                function.updateValue(&value, true);
            else
                function.groundSet->insert({value, GATOM(element)});
            function.addPossible(&value);
        }
    }
    function.finalizeValue();
}

// Whether the evaluated aggregate literal is certainly false, certainly true or open,
// from its bounds and guards (an exclusive guard v counts as v + 1 below, v - 1 above).
Decision decideAggregate(const AGGREGATEATOM& aggregate, bool negative) {
    const AGGREGATEFUNCTION& function = *aggregate.getFunction();
    if (function.isEmptyUndefined()) return Decision::False;  // #min/#max of nothing: false, also negated
    if (!aggregate.lowerGuard.isInteger() || !aggregate.upperGuard.isInteger()) return Decision::Open;
    const GuardInterval guards(aggregate.lowerGuard.getInt(), aggregate.lowerInclusive,
                               aggregate.upperGuard.getInt(), aggregate.upperInclusive);
    if (!guards.canHold(function.lower, function.upper)) return negative ? Decision::True : Decision::False;
    if (guards.surelyHolds(function.lower, function.upper)) return negative ? Decision::False : Decision::True;
    return Decision::Open;
}

// The aggregate literal with its ground set computed: false, true (dropped) or kept
// as an interned ground aggregate atom whose set and function enter the global tables.
Decision groundAggregateLiteral(const TLITERAL<ATOM>& literal, const VATOMSET& edb,
                                TCONJUNCTION<TLITERAL<GATOM>>& ground, GroundBodyFilter& duplicates) {
    ATOM instance(literal.atom);  // owns a clone of the function
    AGGREGATEATOM& aggregate = instance.getAggregate();
    if (!aggregate.function) return Decision::Open;  // cannot happen for a parsed aggregate
    evaluateGroundAggregate(*aggregate.function, edb);
    const Decision decision = decideAggregate(aggregate, literal.negative);
    if (decision != Decision::Open) return decision;
    const GATOM atom(std::move(instance));
    GroundAtoms.normaliseAggregate(atom);
    ground.addUnique(TLITERAL<GATOM>(literal.negative, atom), duplicates);
    return Decision::Open;
}

}  // namespace

int groundBody(const TCONJUNCTION<TLITERAL<ATOM>>& body, const VATOMSET& edb,
               TCONJUNCTION<TLITERAL<GATOM>>& ground) {
    GroundBodyFilter duplicates;
    for (const TLITERAL<ATOM>& literal : body) {
        const ATOM& atom = literal.atom;
        if (atom.getType() == PREDICATE_NAMES::EDB_PREDICATE) {
            if (edb.contains(atom) == literal.negative) return 0;
        } else if (atom.isAggregate()) {
            if (groundAggregateLiteral(literal, edb, ground, duplicates) == Decision::False) return 0;
        } else {
            ground.addUnique(TLITERAL<GATOM>(literal.negative, GATOM(atom)), duplicates);
        }
    }
    return 1;
}

int instantiateGroundProgram(const std::vector<TRULE<ATOM, TLITERAL<ATOM>>>& rules,
                             const std::vector<TCONSTRAINT<TLITERAL<ATOM>>>& constraints,
                             const std::vector<TWEAKCONSTRAINT<TLITERAL<ATOM>>>& weakConstraints,
                             const VATOMSET& edb, std::vector<TRULE<GATOM, TLITERAL<GATOM>>>& groundRules,
                             std::vector<TCONSTRAINT<TLITERAL<GATOM>>>& groundConstraints,
                             std::vector<TWEAKCONSTRAINT<TLITERAL<GATOM>>>& groundWeakConstraints,
                             std::vector<TWEAKCONSTRAINT<TLITERAL<GATOM>>>& violatedWeakConstraints,
                             int instantiateOnly) {
    GroundHeadFilter headDuplicates;
    for (const auto& rule : rules) {
        // The head is interned first, so the atoms of a rule dropped for its body exist too.
        TDISJUNCTION<GATOM> head;
        headDuplicates.reset();
        if (rule.head)
            for (const ATOM& atom : *rule.head) {
                const GATOM ground(atom);
                if (headDuplicates.isNew(head, ground)) head.push_back(ground);
            }
        std::unique_ptr<TCONJUNCTION<TLITERAL<GATOM>>> body;
        if (rule.body) {
            body = std::make_unique<TCONJUNCTION<TLITERAL<GATOM>>>();
            if (!groundBody(*rule.body, edb, *body)) continue;
            if (body->empty()) body.reset();
        }
        groundRules.emplace_back(std::move(head), std::move(body));
    }
    for (const auto& constraint : constraints) {
        TCONJUNCTION<TLITERAL<GATOM>> body;
        if (!groundBody(constraint.getBody(), edb, body)) continue;  // can never be violated
        if (body.empty()) {
            if (instantiateOnly) {
                std::cout << "% A constraint will always be violated, \n"
                             "% so this program does not have any answer set.\n"
                             ":- not a_Constant_Never_Occurring_In_Regular_Programs.\n";
                groundRules.clear();
                groundConstraints.clear();
            }
            return 0;
        }
        groundConstraints.emplace_back(std::move(body));
    }
    for (const auto& constraint : weakConstraints) {
        if (constraint.level.isInteger())
            weakConstraintLevels = std::max(weakConstraintLevels, unsigned(constraint.level.getInt()));
        TCONJUNCTION<TLITERAL<GATOM>> body;
        if (!groundBody(constraint.getBody(), edb, body)) continue;
        auto& target = body.empty() ? violatedWeakConstraints : groundWeakConstraints;
        target.emplace_back(std::move(body), constraint.weight, constraint.level);
    }
    return 1;
}
