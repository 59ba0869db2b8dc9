#include "rewriting/magic_sets.h"

#include <algorithm>
#include <iostream>
#include <set>

#include "core/aggregate_atom.h"
#include "core/aggregate_function.h"
#include "core/globals.h"
#include "core/option_cells.h"
#include "input/query.h"
#include "rewriting/adornment.h"

namespace {

using LITERAL = TLITERAL<ATOM>;
using RULE = TRULE<ATOM, LITERAL>;
using BODY = TCONJUNCTION<LITERAL>;

const char* const NO_NON_PROPOSITIONAL_IDB_ATOM =
    "The query must have at least one not propositional IDB atom.";
const char* const CONSTRAINTS_PRESENT = "Magic Sets for constraints are not yet implemented.";
const char* const WEAK_CONSTRAINTS_PRESENT = "Magic Sets for weak constraints are not yet implemented.";
const char* const OBJECTS_USED = "Magic Sets for objects are not yet implemented.";
const char* const DISJUNCTIVE_RULE = "Magic Sets for disjunctive programs are not yet implemented.";
const char* const NOT_APPLICABLE = "It is not possible to apply the Magic Sets optimization.";

void report(const char* message) { std::cerr << message << std::endl; }

// Whether the program qualifies; writes the reasons when it does not. Constraints
// made from the query are part of the query's meaning and do not count. Weak
// constraints would lose the rules their costs rely on. Under objects the query
// is read as written, without the object arguments its atoms have by now.
bool magicSetsApply(const std::vector<RULE>& rules, const std::vector<TCONSTRAINT<LITERAL>>& constraints,
                    const std::vector<TWEAKCONSTRAINT<LITERAL>>& weakConstraints, const BODY& query) {
    bool applicable = true;
    const bool idbAtomWithArguments = std::any_of(query.begin(), query.end(), [](const LITERAL& literal) {
        return literal.atom.getType() == PREDICATE_NAMES::IDB_PREDICATE && literal.atom.getArity() > 0;
    });
    if (!idbAtomWithArguments) {
        report(NO_NON_PROPOSITIONAL_IDB_ATOM);
        applicable = false;
    }
    if (std::any_of(constraints.begin(), constraints.end(), [](const auto& c) { return !c.fromQuery; })) {
        report(CONSTRAINTS_PRESENT);
        applicable = false;
    }
    if (!weakConstraints.empty()) {
        report(WEAK_CONSTRAINTS_PRESENT);
        applicable = false;
    }
    if (objectsUsed) {
        report(OBJECTS_USED);
        applicable = false;
    }
    if (std::any_of(rules.begin(), rules.end(), [](const RULE& r) { return r.head && r.head->size() > 1; })) {
        report(DISJUNCTIVE_RULE);
        report(NOT_APPLICABLE);
        return false;
    }
    if (!applicable) report(NOT_APPLICABLE);
    return applicable;
}

RULE makeRule(ATOM head, std::unique_ptr<BODY> body) {
    TDISJUNCTION<ATOM> atoms;
    atoms.push_back(std::move(head));
    return RULE(std::move(atoms), std::move(body));
}

// For each bound adorned body literal q (other than the head atom itself):
//   _q(bound arguments) :- _head(bound arguments), the literals ordered before q.
std::vector<RULE> generateMagicRules(const ADORNED_PROGRAM& program, const ADORNMENTS& adornments) {
    std::vector<RULE> magicRules;
    for (const ADORNED_RULE& rule : program.rules) {
        if (!adornments.hasBoundAdornment(rule.head)) continue;
        for (size_t i = 0; i < rule.body.size(); ++i) {
            const LITERAL& q = rule.body[i];
            if (!adornments.hasBoundAdornment(q.atom) || q.atom == rule.head) continue;
            auto body = std::make_unique<BODY>();
            body->add(LITERAL(adornments.makeMagicAtom(rule.head)));
            for (size_t j = 0; j < i && rule.body[j] != q; ++j) body->add(rule.body[j]);
            magicRules.push_back(makeRule(adornments.makeMagicAtom(q.atom), std::move(body)));
        }
    }
    return magicRules;
}

// The adorned rules with the magic literal of a bound head in front, normalised.
std::vector<RULE> generateModifiedRules(const ADORNED_PROGRAM& program, const ADORNMENTS& adornments) {
    std::vector<RULE> modified;
    for (const ADORNED_RULE& rule : program.rules) {
        std::unique_ptr<BODY> body;
        if (adornments.hasBoundAdornment(rule.head)) {
            body = std::make_unique<BODY>();
            body->add(LITERAL(adornments.makeMagicAtom(rule.head)));
        }
        if (rule.hasBody) {
            if (!body) body = std::make_unique<BODY>();
            for (const LITERAL& literal : rule.body) body->add(literal);
        }
        modified.push_back(makeRule(rule.head, std::move(body)));
    }
    return modified;
}

// p(1,2) :- p#bb(1,2). for each adorned query literal.
std::vector<RULE> generateQueryRules(const ADORNED_PROGRAM& program, const ADORNMENTS& adornments) {
    std::vector<RULE> queryRules;
    for (const LITERAL& literal : program.query) {
        if (!adornments.isAdorned(literal.atom.getPredicate())) continue;
        auto body = std::make_unique<BODY>();
        body->add(literal);
        queryRules.push_back(makeRule(adornments.makeBaseAtom(literal.atom), std::move(body)));
    }
    return queryRules;
}

template <class LITERALS, class VISIT>
void forEachAggregateSetPredicate(const LITERALS& body, VISIT&& visit) {
    for (const LITERAL& literal : body) {
        if (!literal.atom.isAggregate()) continue;
        if (const AGGREGATEFUNCTION* function = literal.atom.getAggregate().getFunction())
            for (const LITERAL& element : function->conjunction) visit(element.atom.getPredicate());
    }
}

// The rules, unchanged, of every predicate an aggregate of the adorned rules
// ranges over, and of everything those depend on: adornment never reaches into an
// aggregate's set, so these must stay as they are for the aggregates to count right.
std::vector<RULE> aggregateSetRules(const std::vector<RULE>& rules, const ADORNED_PROGRAM& program) {
    std::set<unsigned> needed;
    std::vector<unsigned> pending;
    auto need = [&](unsigned predicate) {
        if (needed.insert(predicate).second) pending.push_back(predicate);
    };
    for (const ADORNED_RULE& rule : program.rules) forEachAggregateSetPredicate(rule.body, need);
    std::vector<uint8_t> kept(rules.size(), 0);
    while (!pending.empty()) {
        const unsigned predicate = pending.back();
        pending.pop_back();
        for (size_t i = 0; i < rules.size(); ++i) {
            const RULE& rule = rules[i];
            if (kept[i] || !rule.head || rule.head->empty() || (*rule.head)[0].getPredicate() != predicate)
                continue;
            kept[i] = 1;
            if (!rule.body) continue;
            for (const LITERAL& literal : *rule.body) {
                if (!literal.atom.isAggregate()) need(literal.atom.getPredicate());
            }
            forEachAggregateSetPredicate(*rule.body, need);
        }
    }
    std::vector<RULE> result;
    for (size_t i = 0; i < rules.size(); ++i) {
        if (kept[i]) result.push_back(rules[i]);
    }
    return result;
}

}  // namespace

// What: replaces the rules by, in this order, the query rules, the magic rules,
// the seed facts of the query's magic atoms, the modified (adorned, magic-guarded)
// rules and the unchanged rules behind aggregate sets. Rules of predicates the
// query does not reach are dropped; facts held as facts and weak constraints stay.
void magicSets(std::vector<RULE>& rules, const std::vector<TCONSTRAINT<LITERAL>>& constraints,
               const std::vector<TWEAKCONSTRAINT<LITERAL>>& weakConstraints, const BODY& query) {
    if (!magicSetsApply(rules, constraints, weakConstraints, query)) return;
    ADORNMENTS adornments;
    const ADORNED_PROGRAM program = adornProgram(rules, query, adornments);

    std::vector<RULE> rewritten = generateQueryRules(program, adornments);
    for (RULE& rule : generateMagicRules(program, adornments)) rewritten.push_back(std::move(rule));
    for (const LITERAL& literal : program.query) {
        if (adornments.isAdorned(literal.atom.getPredicate()))
            rewritten.push_back(makeRule(adornments.makeMagicAtom(literal.atom), nullptr));
    }
    for (RULE& rule : generateModifiedRules(program, adornments)) rewritten.push_back(std::move(rule));
    for (RULE& rule : aggregateSetRules(rules, program)) rewritten.push_back(std::move(rule));
    rules = std::move(rewritten);
}

void magicSets() { magicSets(Rules, Constraints, WeakConstraints, *query); }
