// The compilation of objects into the ordinary program. Each object's facts and
// rules join the default program (`EDB`, `Rules`), those of object-indexed
// predicates with the object as first argument; "__prec" facts record every
// ancestor of every object; inheritable rules and facts that a descendant may
// override are guarded (see override_rules.h). Constraints and weak constraints
// hold over all objects.
#include <vector>

#include "core/globals.h"
#include "core/variable_numbers.h"
#include "frontends/objects/object_arguments.h"
#include "frontends/objects/objects.h"
#include "frontends/objects/override_rules.h"
#include "input/objects.h"
#include "input/statement_store.h"

namespace {

// __prec(o, a) for every ancestor a of the object o.
void addPrecedenceFacts(const OID& object, const std::vector<OID>& objects) {
    for (unsigned ancestor : ancestorsOf(object.parents)) {
        const std::vector<TERM> arguments{object.id, objects[ancestor].id};
        EDB.add(ATOM(PRECEDENCE_PREDICATE, arguments, PREDICATE_NAMES::EDB_PREDICATE));
    }
}

void rewriteRuleForObjects(const TERM& object, NonGroundRule& rule) {
    for (ATOM& atom : *rule.head) {
        if (isObjectIndexed(atom.getPredicate())) addObjectArgument(atom, object);
    }
    if (!rule.body) return;
    unsigned firstFree = firstFreeVariable(*rule.body);
    for (const ATOM& atom : *rule.head) noteVariables(atom, firstFree);
    rewriteBodyForObjects(*rule.body, firstFree);
}

// A rule of a defined object joins `Rules`, guarded when a descendant may override it.
void addObjectRule(const OID& object, NonGroundRule&& rule) {
    const bool overridable = isOverridable(object, rule);
    rewriteRuleForObjects(object.id, rule);
    if (overridable) guardAgainstOverride(object.id, rule);
    Rules.push_back(std::move(rule));
}

// A fact that a descendant may override becomes a guarded rule without body; the
// others join `EDB`.
void addObjectFacts(const OID& object) {
    for (const ATOMSET& facts : object.facts) {
        if (facts.empty()) continue;
        const bool indexed = isObjectIndexed(facts.begin()->getPredicate());
        for (const ATOM& fact : facts) {
            if (object.overridden.contains(fact)) {
                PredicateNames.setType(fact.getPredicate(), PREDICATE_NAMES::IDB_PREDICATE);
                addObjectRule(object, NonGroundRule(NonGroundHead{fact}, nullptr));
                continue;
            }
            ATOM atom(fact);
            if (indexed) addObjectArgument(atom, object.id);
            EDB.add(std::move(atom));
        }
    }
}

// The default object's own facts and rules stay where they are. Rules that the
// pass appends meanwhile (projections) are complete as made.
void rewriteDefaultObject(const OID& object) {
    for (ATOMSET& facts : EDB) {
        if (facts.empty() || !isObjectIndexed(facts.begin()->getPredicate())) continue;
        ATOMSET widened;
        for (const ATOM& fact : facts) {
            ATOM atom(fact);
            addObjectArgument(atom, object.id);
            widened.add(std::move(atom));
        }
        facts = std::move(widened);
    }
    const size_t ownRules = Rules.size();
    for (size_t i = 0; i < ownRules; ++i) {
        // Out of the vector while projections may be appended to it.
        NonGroundRule rule = std::move(Rules[i]);
        rewriteRuleForObjects(object.id, rule);
        Rules[i] = std::move(rule);
    }
}

// The object's records are not read after the pass, so its rules are moved out.
void rewriteObject(OID& object) {
    addObjectFacts(object);
    for (NonGroundRule& rule : object.rules) addObjectRule(object, std::move(rule));
}

}  // namespace

void rewriteObjects(std::vector<OID>& objects) {
    rewriteDefaultObject(objects[0]);
    for (size_t i = 1; i < objects.size(); ++i) {
        addPrecedenceFacts(objects[i], objects);
        addOverrideRules(objects[i]);
        rewriteObject(objects[i]);
    }
    for (TCONSTRAINT<TLITERAL<ATOM>>& constraint : Constraints)
        rewriteBodyForObjects(constraint, firstFreeVariable(constraint));
    for (TWEAKCONSTRAINT<TLITERAL<ATOM>>& constraint : WeakConstraints)
        rewriteBodyForObjects(constraint, firstFreeVariable(constraint));
    // Grounding reads `EDB` only for predicates without rules; facts of objects
    // whose predicate has rules (or got guarded facts here) must be rules too.
    for (unsigned predicate = 0; predicate < EDB.size(); ++predicate) {
        if (PredicateNames.getType(predicate) == PREDICATE_NAMES::IDB_PREDICATE) moveFactsToRules(predicate);
    }
}
