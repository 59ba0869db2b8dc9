// Why the test is sound. The minimal variants admit only theories without
// disjunction whose rules negate nothing (abductive) or only "ab" atoms, which no
// theory rule derives (Reiter-style). For a chosen set S of hypotheses such a
// theory has at most one answer set, the least model over S, and S is a
// diagnosis when that model meets every constraint and observation.
//
// Label each predicate with the ways its atoms can change as S grows: those of
// the hypotheses rise; the head of a rule changes as each of its body literals
// does (a negative literal the other way round); a predicate no hypothesis
// reaches stays as it is. If all literals of a constraint that change at all
// change the same way, the constraint holds for every superset of an S it holds
// for (its literals only fall) or for every subset (they only rise); an
// observation is a single literal (an observed abnormality must be chosen, which
// holds for supersets too). Then the diagnoses are the sets meeting some
// conditions closed under supersets and some closed under subsets, so with
// T ⊂ S both diagnoses every set between them is a diagnosis: S without any
// hypothesis of S \ T is one, and the single-drop test rejects S.

#include "frontends/diagnosis/minimality_exactness.h"

#include <algorithm>
#include <unordered_map>

namespace {

// Bit set of the ways the atoms of a predicate or a literal can change as S grows.
using Change = unsigned char;
constexpr Change kStays = 0;
constexpr Change kRises = 1;
constexpr Change kFalls = 2;
constexpr Change kEitherWay = kRises | kFalls;

Change literalChange(Change atomChange, bool negative) {
    if (!negative) return atomChange;
    return Change(((atomChange & kRises) ? kFalls : 0) | ((atomChange & kFalls) ? kRises : 0));
}

// The change of every predicate, spread from the hypotheses through the rules.
// A predicate's change grows at most twice, so the rules that use it are visited
// at most twice.
class PredicateChanges {
  public:
    PredicateChanges(const DiagnosisRules& rules, const std::vector<WEIGHTEDATOM>& hypotheses)
        : rules_(rules) {
        for (size_t r = 0; r < rules.size(); ++r) {
            if (!rules[r].body) continue;
            for (const NonGroundLiteral& literal : *rules[r].body) {
                std::vector<size_t>& users = rulesUsing_[literal.atom.getPredicate()];
                if (users.empty() || users.back() != r) users.push_back(r);
            }
        }
        for (const WEIGHTEDATOM& hypothesis : hypotheses) merge(hypothesis.atom.getPredicate(), kRises);
        while (!pending_.empty()) {
            const unsigned predicate = pending_.back();
            pending_.pop_back();
            spreadFrom(predicate);
        }
    }

    Change of(const NonGroundLiteral& literal) const {
        const auto found = changes_.find(literal.atom.getPredicate());
        return found == changes_.end() ? kStays : literalChange(found->second, literal.negative);
    }

  private:
    void merge(unsigned predicate, Change change) {
        Change& known = changes_[predicate];
        if ((known | change) == known) return;
        known |= change;
        pending_.push_back(predicate);
    }

    void spreadFrom(unsigned predicate) {
        const auto users = rulesUsing_.find(predicate);
        if (users == rulesUsing_.end()) return;
        for (size_t r : users->second) {
            const NonGroundRule& rule = rules_[r];
            for (const NonGroundLiteral& literal : *rule.body) {
                if (literal.atom.getPredicate() != predicate) continue;
                for (const ATOM& head : *rule.head) merge(head.getPredicate(), of(literal));
            }
        }
    }

    const DiagnosisRules& rules_;
    // Per predicate, the rules with it in the body.
    std::unordered_map<unsigned, std::vector<size_t>> rulesUsing_;
    // The predicates that can change, and those whose change grew but was not spread yet.
    std::unordered_map<unsigned, Change> changes_;
    std::vector<unsigned> pending_;
};

}  // namespace

bool singleDropTestIsExact(const DiagnosisRules& rules, const DiagnosisConstraints& constraints,
                           const std::vector<WEIGHTEDATOM>& hypotheses,
                           const std::vector<NonGroundLiteral>& observations) {
    const PredicateChanges changes(rules, hypotheses);
    const auto oneWay = [&](const NonGroundBody& body) {
        Change change = kStays;
        for (const NonGroundLiteral& literal : body) change |= changes.of(literal);
        return change != kEitherWay;
    };
    return std::all_of(constraints.begin(), constraints.end(), oneWay) &&
           std::all_of(observations.begin(), observations.end(), [&](const NonGroundLiteral& observation) {
               return changes.of(observation) != kEitherWay;
           });
}
