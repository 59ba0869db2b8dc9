#include "frontends/objects/override_rules.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/globals.h"
#include "core/option_cells.h"
#include "frontends/objects/object_arguments.h"

namespace {

constexpr const char* OVERRIDE_PREFIX = "__ovr";

std::string overrideName(unsigned predicate) {
    return OVERRIDE_PREFIX + std::string(PredicateNames.getName(predicate));
}

// The arguments of the head atoms without their object arguments, in order.
std::vector<TERM> collectHeadArguments(const NonGroundHead& head) {
    std::vector<TERM> arguments;
    for (const ATOM& atom : head) {
        std::span<const TERM> params = atom.getParams();
        if (!params.empty() && isObjectIndexed(atom.getPredicate())) params = params.subspan(1);
        arguments.insert(arguments.end(), params.begin(), params.end());
    }
    return arguments;
}

// __ovrN(o, H...) :- __ovrq1(h1), ..., __ovrqn(hn).  over the head atoms hi of the
// rule: the rule is overridden for exactly those instances where each of its head
// atoms is.
void addOverrideCondition(const ATOM& guard, const NonGroundHead& head) {
    auto body = std::make_unique<NonGroundBody>();
    for (const ATOM& atom : head) {
        body->add(NonGroundLiteral(
            false, ATOM(overrideName(atom.getPredicate()), atom.getParams(), PREDICATE_NAMES::UNCLASSIFIED)));
    }
    Rules.emplace_back(NonGroundHead{guard}, std::move(body));
}

}  // namespace

// The overridden set is ordered by predicate first, and the rule depends on the
// predicate alone, so each predicate gets one rule however many of its atoms are
// overridden.
void addOverrideRules(const OID& object) {
    const ATOM* previous = nullptr;
    for (const ATOM& atom : object.overridden) {
        if (previous && previous->getPredicate() == atom.getPredicate()) continue;
        previous = &atom;
        const unsigned arity = atom.getArity();
        std::vector<TERM> arguments{object.id};
        for (unsigned i = 0; i < arity; ++i) arguments.push_back(TERM::variable(i));
        ATOM head(overrideName(atom.getPredicate()), arguments, PREDICATE_NAMES::IDB_PREDICATE);

        const TERM descendant = TERM::variable(arity);
        ATOM complement;
        ATOM::getAtomByPredName(complementName(atom.getName()), std::span<const TERM>(arguments).subspan(1),
                                complement);
        addObjectArgument(complement, descendant);
        auto body = std::make_unique<NonGroundBody>();
        body->add(NonGroundLiteral(false, std::move(complement)));
        body->add(NonGroundLiteral(false, ATOM(PRECEDENCE_PREDICATE, std::vector<TERM>{descendant, object.id},
                                               PREDICATE_NAMES::UNCLASSIFIED)));
        Rules.emplace_back(NonGroundHead{std::move(head)}, std::move(body));
    }
}

bool isOverridable(const OID& object, const NonGroundRule& rule) {
    return !object.overridden.empty() &&
           std::all_of(rule.head->begin(), rule.head->end(),
                       [&](const ATOM& atom) { return object.overridden.contains(atom); });
}

void guardAgainstOverride(const TERM& object, NonGroundRule& rule) {
    std::vector<TERM> arguments{object};
    const std::vector<TERM> headArguments = collectHeadArguments(*rule.head);
    arguments.insert(arguments.end(), headArguments.begin(), headArguments.end());
    const ATOM guard(OVERRIDE_PREFIX + std::to_string(overrideCounter++), arguments,
                     PREDICATE_NAMES::IDB_PREDICATE);
    if (!rule.body) rule.body = std::make_unique<NonGroundBody>();
    rule.body->add(NonGroundLiteral(true, guard));
    addOverrideCondition(guard, *rule.head);
}
