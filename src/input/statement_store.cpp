/*
 * Takes complete statements through one path: equalities are propagated, safety and the variable
 * limit are checked, and what passes is moved into the global program. A rule goes to the current
 * object, while constraints and weak constraints go to lists shared by all objects. The type of a
 * predicate decides where its facts live: in a fact set while it has facts alone, among the rules
 * once a rule defines it. The checks and the groundness flags read the statement's variable
 * counter, so it is reset only at the very end, whether the statement was stored or rejected.
 */
#include "input/statement_store.h"

#include "core/globals.h"
#include "core/option_cells.h"
#include "input/literal_kinds.h"
#include "input/objects.h"
#include "input/parse_error.h"
#include "input/parse_messages.h"
#include "input/safety.h"
#include "input/terms.h"

namespace {

void replaceInTerms(std::span<TERM> terms, const TERM& variable, const TERM& value) {
    for (TERM& term : terms) {
        if (term == variable) term = value;
    }
}

void replaceInAtom(ATOM& atom, const TERM& variable, const TERM& value) {
    if (!atom.isAggregate()) {
        replaceInTerms(atom.getParams(), variable, value);
        return;
    }
    AGGREGATEATOM& aggregate = atom.getAggregate();
    if (aggregate.lowerGuard == variable) aggregate.lowerGuard = value;
    if (aggregate.upperGuard == variable) aggregate.upperGuard = value;
    if (AGGREGATEFUNCTION* function = aggregate.getFunction(); function && !function->conjunction.empty())
        replaceInAtom(function->conjunction[0].atom, variable, value);
}

// The predicate named like `atom`'s with strong negation toggled, over the same arguments.
ATOM complementOf(const ATOM& atom) {
    ATOM result;
    ATOM::getAtomByPredName(complementName(atom.getName()), atom.getParams(), result);
    return result;
}

// Atoms a child object defines override their complements in its ancestors.
void markOverriddenComplements(const NonGroundHead& head) {
    const auto& parents = Objects[currentObject].parents;
    // An object without parents has no inherited definitions to override.
    if (!parents) return;
    for (const ATOM& atom : head) {
        if (atom.occursComplementary()) markInheritedDefinitions(complementOf(atom), parents);
    }
}

// Files a rule with the current object and marks what its head overrides.
void appendObjectRule(NonGroundRule&& rule) {
    std::vector<NonGroundRule>& rules = objectRules(currentObject);
    rules.push_back(std::move(rule));
    // `rule` has been moved from, so the head is read from the stored rule.
    markOverriddenComplements(*rules.back().head);
}

void storeProperRule(NonGroundRule&& rule) {
    // Runs before the rule is filed, so facts read earlier for a head predicate stand in the rules
    // by then.
    for (const ATOM& atom : *rule.head) makeIDBPredicate(atom);
    if (nextVariableNumber > 0) rulesAreGround = 0;
    appendObjectRule(std::move(rule));
}

// Expects a rule without body and with exactly one head atom; addRule has already found it ground.
void storeFact(NonGroundRule&& rule) {
    const unsigned predicate = rule.head->front().getPredicate();
    const PREDICATE_NAMES::TYPE type = PredicateNames.getType(predicate);
    if (type == PREDICATE_NAMES::UNCLASSIFIED || type == PREDICATE_NAMES::EDB_PREDICATE) {
        PredicateNames.setType(predicate, PREDICATE_NAMES::EDB_PREDICATE);
        // Must come before the next line, which moves the atom out of the head.
        markOverriddenComplements(*rule.head);
        objectFacts(currentObject).add(std::move(rule.head->front()));
    } else {
        // The predicate has rules already: the fact is one more rule of its own
        // object, where a descendant can still override it.
        PredicateNames.setType(predicate, PREDICATE_NAMES::IDB_PREDICATE);
        appendObjectRule(std::move(rule));
    }
}

// The checks of a weak constraint in order; the first that fails is reported.
void storeWeakConstraint(NonGroundBody&& body, const TERM& weight, const TERM& level) {
    using namespace parse_messages;
    // `body` is moved only in the last branch below, so the checks before it still see it whole.
    if (!isConjunctionSafe(body) || !checkWeightLevelBound(weight, level, body)) {
        reportParseError(kWeakConstraintNotSafe);
        return;
    }
    if (tooManyVariables()) {
        reportParseError(kWeakConstraintTooManyVariables);
        return;
    }
    if (nextVariableNumber > 0) weakConstraintsAreGround = 0;
    // A variable weight or level passes here, as its value is not known before grounding. Weight 0
    // is accepted, but level 0 is not: levels start at 1.
    if (!weight.isVariable() && !weight.isInteger())
        reportParseError(kWeightNotNumber);
    else if (!level.isVariable() && !level.isInteger())
        reportParseError(kLevelNotNumber);
    else if (weight.isInteger() && weight.getInt() < 0)
        reportParseError(kWeightNegative);
    else if (level.isInteger() && level.getInt() <= 0)
        reportParseError(kLevelNotPositive);
    else
        WeakConstraints.emplace_back(std::move(body), weight, level);
}

}  // namespace

void makeIDBPredicate(const ATOM& atom) {
    const unsigned predicate = atom.getPredicate();
    const PREDICATE_NAMES::TYPE type = PredicateNames.getType(predicate);
    // The facts were moved when the predicate got this type, so later rules for it have nothing to
    // do here.
    if (type == PREDICATE_NAMES::IDB_PREDICATE) return;
    PredicateNames.setType(predicate, PREDICATE_NAMES::IDB_PREDICATE);
    // An unclassified predicate has no stored facts. With "p(a). p(X) :- q(X). p(b).", p(a) is
    // first stored as a fact, the rule moves it to the rules, and p(b) then goes straight there.
    if (type != PREDICATE_NAMES::UNCLASSIFIED) moveFactsToRules(predicate);
}

void moveFactsToRules(unsigned predicate) {
    // The table may be shorter than the predicate numbering; a predicate beyond its end has no
    // facts in it.
    if (predicate >= EDB.size()) return;
    ATOMSET& facts = EDB[predicate];
    for (const ATOM& fact : facts) Rules.emplace_back(NonGroundHead{fact}, nullptr);
    facts.clear();
}

void propagateEqualities(NonGroundHead* head, NonGroundBody& body) {
    for (size_t i = 0; i < body.size(); ++i) {
        const ATOM& equality = body[i].atom;
        if (equality.isAggregate() || equality.getPredicate() != BUILTIN_EQUAL) continue;
        // Copies, not references: the replacement below also rewrites this very equality, turning
        // X == a into a == a, and must go on looking for X.
        TERM variable = equality.getParam(0), value = equality.getParam(1);
        if (!variable.isVariable()) std::swap(variable, value);
        // An equality between two variables is passed over at this point, but may have been made
        // usable by an earlier one: in "X == a, Y == X" the first step leaves Y == a, and the
        // second then replaces Y by a.
        if (!variable.isVariable() || !isGroundValue(value)) continue;
        if (head) {
            for (ATOM& atom : *head) replaceInAtom(atom, variable, value);
        }
        for (NonGroundLiteral& literal : body) replaceInAtom(literal.atom, variable, value);
    }
}

void addRule(NonGroundRule rule) {
    // Comes before the safety check, so that check sees the constants already in place of the
    // variables.
    if (rule.body) propagateEqualities(rule.head.get(), *rule.body);
    if (!isRuleSafe(rule))
        reportParseError(parse_messages::kRuleNotSafe);
    else if (tooManyVariables())
        reportParseError(parse_messages::kRuleTooManyVariables);
    else if (rule.head->size() > 1 || rule.body)
        storeProperRule(std::move(rule));
    else
        storeFact(std::move(rule));
    // Done after errors too, or the next statement would go on with this one's variable numbers.
    resetVariableNumbering();
}

void addConstraint(NonGroundBody body) {
    propagateEqualities(nullptr, body);
    if (!isConjunctionSafe(body)) {
        reportParseError(parse_messages::kConstraintNotSafe);
    } else if (tooManyVariables()) {
        reportParseError(parse_messages::kConstraintTooManyVariables);
    } else {
        if (nextVariableNumber > 0) constraintsAreGround = 0;
        Constraints.emplace_back(std::move(body));
    }
    resetVariableNumbering();
}

void addWeakConstraint(NonGroundBody body, const std::optional<WeightLevel>& weightLevel) {
    propagateEqualities(nullptr, body);
    // Without a weight and level the body is dropped, yet the numbering still ends below.
    if (weightLevel) storeWeakConstraint(std::move(body), weightLevel->first, weightLevel->second);
    resetVariableNumbering();
}

ATOM newNegatedAtom(std::string_view name, std::span<const TERM> arguments) {
    // `name` comes without its minus: "p" gives the predicate "-p". Its type stays open until a
    // statement that defines it is stored.
    ATOM atom("-" + std::string(name), arguments, PREDICATE_NAMES::UNCLASSIFIED);
    strongNegationPredicates.insert(atom.getPredicate());
    return atom;
}

StatementRules::StatementRules(std::string_view name, const TERM& first, const TERM& last)
    : rangeName_(name) {
    if (!first.isInteger() || !last.isInteger()) {
        reportParseError(parse_messages::kRangeNotNumeric);
        // The bounds keep their defaults 1 and 0, so store makes no facts.
        return;
    }
    first_ = first.getInt();
    last_ = last.getInt();
}

void StatementRules::store(bool strict) {
    if (rule_) {
        // The rule is moved out, so store may be called only once for it.
        storeOne(std::move(*rule_), strict);
        return;
    }
    // The counter is wider than int, so a range that ends at the largest int still stops. The
    // range 1..3 gives three facts, and 3..1 gives none.
    for (long long value = first_; value <= last_; ++value) {
        std::vector<TERM> argument{TERM::integer(int(value))};
        storeOne(
            NonGroundRule(NonGroundHead{ATOM(rangeName_, std::move(argument), PREDICATE_NAMES::UNCLASSIFIED)},
                          nullptr),
            strict);
    }
}

void StatementRules::storeOne(NonGroundRule&& rule, bool strict) {
    if (!strict) {
        addRule(std::move(rule));
        return;
    }
    const int object = currentObject;
    // Storing reads the object from this global, so it points to the default object, number 0, for
    // the length of the call and is put back afterwards.
    currentObject = 0;
    addRule(std::move(rule));
    strictRulesUsed = 1;
    currentObject = object;
}
