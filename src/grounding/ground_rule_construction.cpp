// The rule callback: every complete substitution of a rule body becomes a new fact,
// a ground rule with its head atoms undefined, or nothing when its head is already
// true; and the body simplification shared with the constraint callbacks.

#include "core/aggregate_atom.h"
#include "core/globals.h"
#include "grounding/body_literals.h"
#include "grounding/grounding.h"

namespace {

constexpr uint8_t TRUE_ANYWHERE = COMMITTED_TRUE | DELTA_TRUE | NEXT_TRUE;
constexpr uint8_t UNDEFINED_ANYWHERE = COMMITTED_UNDEFINED | DELTA_UNDEFINED | NEXT_UNDEFINED;

}  // namespace

// Head atoms are added to the store as they are looked up: an instance whose head
// is not true needs them anyway, and one look-up per atom is all it costs.
bool GROUNDING::isHeadTrue(const TDISJUNCTION<ATOM>& head) {
    headAtoms_.clear();
    for (const ATOM& atom : head) {
        const StoredAtom found = store_.findOrAdd(atom, substitution.data(), arguments_);
        if (store_.flags(found) & TRUE_ANYWHERE) return true;
        headAtoms_.push_back(found);
    }
    return false;
}

void GROUNDING::putIntoNextDelta(StoredAtom atom, bool asTrue, bool& newAtoms) {
    PredicateAtoms& atoms = *store_.of(atom.predicate);
    const bool wasUndefined = atoms.flags(atom.atom) & NEXT_UNDEFINED;
    if (asTrue)
        atoms.addToNextTrue(atom.atom);
    else
        atoms.addToNextUndefined(atom.atom);
    if (asTrue && wasUndefined) return;
    if (nextDeltaCount[atom.predicate]++ == 0) nextPredicates_.push_back(atom.predicate);
    newAtoms = true;
}

/*
 * One instance of a rule under the substitution (every variable bound):
 * - a head atom already true anywhere: nothing;
 * - a body left with open literals, or several distinct head atoms: a ground rule,
 *   whose head atoms not yet undefined anywhere become undefined in the next delta;
 * - otherwise a fact: its atom becomes true in the next delta.
 * Body atoms are interned before head atoms.
 */
void GROUNDING::addGroundRule(const RULE& rule, bool& newAtoms, unsigned) {
    const TDISJUNCTION<ATOM>& head = *rule.head;
    if (isHeadTrue(head)) return;
    std::unique_ptr<GROUND_BODY> groundBody;
    if (rule.body) {
        simplifyBody(*rule.body, true);
        if (!groundBody_.empty()) groundBody = std::make_unique<GROUND_BODY>(groundBody_);
    }
    auto internHead = [&] {
        headGroundAtoms_.clear();
        headDuplicates_.reset();
        for (size_t h = 0; h < head.size(); ++h) {
            const GATOM g = store_.groundAtom(headAtoms_[h]);
            if (headDuplicates_.isNew(headGroundAtoms_, g)) headGroundAtoms_.push_back(g);
        }
    };
    bool isRule = groundBody != nullptr;
    if (!isRule && head.size() > 1) {
        internHead();
        isRule = headGroundAtoms_.size() > 1;
    }
    if (isRule) {
        if (groundBody) internHead();
        GroundRules.emplace_back(TDISJUNCTION<GATOM>(headGroundAtoms_.begin(), headGroundAtoms_.end()),
                                 std::move(groundBody));
        for (GATOM g : headGroundAtoms_) {
            const StoredAtom atom = store_.storedAtom(g);
            if (store_.flags(atom) & UNDEFINED_ANYWHERE) continue;
            noUndefined[atom.predicate] = 0;
            putIntoNextDelta(atom, false, newAtoms);
        }
        return;
    }
    putIntoNextDelta(headAtoms_[0], true, newAtoms);
}

/*
 * The ground body of an instance, built in groundBody_: the literals whose truth is
 * still open, interned.
 * True positive literals, negative literals that cannot become true and decided
 * aggregates are left out; built-in and EDB literals were checked by the join.
 */
void GROUNDING::simplifyBody(const BODY& body, bool withDelta) {
    const uint8_t trueFlags = withDelta ? (COMMITTED_TRUE | DELTA_TRUE) : COMMITTED_TRUE;
    const uint8_t undefinedFlags = withDelta ? (COMMITTED_UNDEFINED | DELTA_UNDEFINED) : COMMITTED_UNDEFINED;
    groundBody_.clear();
    bodyDuplicates_.reset();
    for (size_t i = 0; i < body.size(); ++i) {
        const TLITERAL<ATOM>& literal = body[i];
        const ATOM& atom = literal.atom;
        switch (atom.getType()) {
            case PREDICATE_NAMES::IDB_PREDICATE: {
                const unsigned predicate = atom.getPredicate();
                StoredAtom stored;
                if (!literal.negative) {
                    stored = inJoin_ && i < matchedAtoms_.size() && matchedAtoms_[i].found()
                                 ? matchedAtoms_[i]
                                 : store_.find(atom, substitution.data(), arguments_);
                    if (store_.flags(stored) & trueFlags) continue;
                } else if (solved[predicate]) {
                    if (noUndefined[predicate]) continue;
                    stored = store_.find(atom, substitution.data(), arguments_);
                    if (!(store_.flags(stored) & undefinedFlags)) continue;
                }
                if (!stored.found()) stored = store_.findOrAdd(atom, substitution.data(), arguments_);
                groundBody_.addUnique(TLITERAL<GATOM>(literal.negative, store_.groundAtom(stored)),
                                     bodyDuplicates_);
                break;
            }
            case PREDICATE_NAMES::AGGREGATE_PREDICATE: {
                const AGGREGATEATOM& aggregate = atom.getAggregate();
                const AGGREGATEFUNCTION& f = *aggregate.getFunction();
                if (noUndefined[auxiliaryAtom(atom)->getPredicate()] == 1 || aggregate.assignment) continue;
                const GuardInterval guards(guardValue(aggregate.lowerGuard).getInt(), aggregate.lowerInclusive,
                                           guardValue(aggregate.upperGuard).getInt(), aggregate.upperInclusive);
                if (guards.surelyHolds(f.lower, f.upper)) continue;
                if (literal.negative && !guards.canHold(f.lower, f.upper)) continue;
                const GATOM g(ATOM(atom, substitution.data()));
                GroundAtoms.normaliseAggregate(g);
                groundBody_.addUnique(TLITERAL<GATOM>(literal.negative, g), bodyDuplicates_);
                break;
            }
            default:
                break;
        }
    }
}
