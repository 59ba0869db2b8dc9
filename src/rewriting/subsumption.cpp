#include "rewriting/subsumption.h"

#include <algorithm>

namespace {

using RULE = TRULE<ATOM, TLITERAL<ATOM>>;

// A head atom (taken as a positive literal) or a body literal, by reference.
struct ELEMENT {
    bool negative;     // "not" in front
    const ATOM* atom;  // in the rule it comes from

    friend bool operator==(const ELEMENT& x, const ELEMENT& y) {
        return x.negative == y.negative && *x.atom == *y.atom;
    }
};
using PART = std::vector<ELEMENT>;

// The head and the body of a rule as element lists; null parts stay empty.
struct RULE_PARTS {
    PART head, body;
    bool hasHead = false, hasBody = false;

    explicit RULE_PARTS(const RULE& rule) : hasHead(rule.head != nullptr), hasBody(rule.body != nullptr) {
        if (rule.head)
            for (const ATOM& atom : *rule.head) head.push_back(ELEMENT{false, &atom});
        if (rule.body)
            for (const auto& literal : *rule.body) body.push_back(ELEMENT{literal.negative, &literal.atom});
    }
};

// "==", "!=", "+" and "*": their first two arguments may be exchanged.
bool isSymmetricBuiltin(const ATOM& atom) {
    const unsigned p = atom.getPredicate();
    return atom.getType() == PREDICATE_NAMES::BUILTIN_PREDICATE && (p == 0 || p == 1 || p == 8 || p == 9);
}

const TERM* mappedTerm(const SUBSTITUTION& s, const TERM& variable) {
    for (const auto& [from, to] : s) {
        if (from == variable) return &to;
    }
    return nullptr;
}

// The arguments of b, with the first two exchanged when asked.
const TERM& argument(const ATOM& b, unsigned i, bool exchanged) {
    return b.getParam(exchanged && i < 2 ? 1 - i : i);
}

// What: the greedy subsumption test of one rule against another, with the
// substitution and scratch space it reuses between tests.
class SubsumptionTest {
  public:
    int ruleSubsumes(const RULE_PARTS& a, const RULE_PARTS& b) {
        head_ = a.head;
        body_ = a.body;
        substitution_.clear();
        for (;;) {
            if (head_.empty() && body_.empty()) return 1;
            unsigned h = 0, c = 0;
            const ELEMENT *bestHead = nullptr, *headCandidate = nullptr;
            const ELEMENT *bestBody = nullptr, *bodyCandidate = nullptr;
            if (!head_.empty()) {
                if (!b.hasHead) return 0;
                h = calculateMinCandidates(head_, b.head, bestHead, headCandidate);
                if (h == 0) return 0;
            }
            if (!body_.empty()) {
                if (!b.hasBody) return 0;
                c = calculateMinCandidates(body_, b.body, bestBody, bodyCandidate);
                if (c == 0) return 0;
            }
            bool takeHead;
            if (body_.empty() || (!head_.empty() && h < c))
                takeHead = true;
            else if (head_.empty() || c < h)
                takeHead = false;
            else
                takeHead = compareUncoveredVariables(*bestHead, *bestBody, substitution_);
            PART& part = takeHead ? head_ : body_;
            const ELEMENT chosen = takeHead ? *bestHead : *bestBody;
            subsumptionMatch(chosen, takeHead ? *headCandidate : *bodyCandidate, substitution_);
            part.erase(std::find(part.begin(), part.end(), chosen));
        }
    }

  private:
    // 1 when a matches b under s (b's first two arguments exchanged on request); s is not changed.
    bool matchArguments(const ELEMENT& a, const ELEMENT& b, const SUBSTITUTION& s, bool exchanged) {
        if (a.atom->isAggregate() || b.atom->isAggregate()) return false;
        if (a.atom->getPredicate() != b.atom->getPredicate() || a.negative != b.negative) return false;
        scratch_ = s;
        for (unsigned i = 0; i < a.atom->getArity(); ++i) {
            const TERM& x = a.atom->getParam(i);
            const TERM& y = argument(*b.atom, i, exchanged);
            if (!x.isVariable()) {
                if (x != y || y.isVariable()) return false;
                continue;
            }
            if (const TERM* mapped = mappedTerm(scratch_, x)) {
                if (*mapped != y) return false;
            }
            scratch_.emplace_back(x, y);
        }
        return true;
    }

    static void extendSubstitution(SUBSTITUTION& s, const ELEMENT& a, const ELEMENT& b, bool exchanged) {
        for (unsigned i = 0; i < a.atom->getArity(); ++i) {
            const TERM& x = a.atom->getParam(i);
            if (!x.isVariable()) continue;
            const std::pair<TERM, TERM> pair(x, argument(*b.atom, i, exchanged));
            if (std::find(s.begin(), s.end(), pair) == s.end()) s.push_back(pair);
        }
    }

    // The number of ways a matches b (0, 1 or 2), extending s by the first of them.
    unsigned subsumptionMatch(const ELEMENT& a, const ELEMENT& b, SUBSTITUTION& s) {
        unsigned ways = 0;
        if (matchArguments(a, b, s, false)) {
            ways = 1;
            extendSubstitution(s, a, b, false);
        }
        if (isSymmetricBuiltin(*a.atom) && a.atom->getPredicate() == b.atom->getPredicate() &&
            matchArguments(a, b, s, true)) {
            if (ways == 0) extendSubstitution(s, a, b, true);
            ++ways;
        }
        return ways;
    }

    // The number of candidates of a in B's part; `candidate` becomes the last one.
    unsigned countCandidates(const ELEMENT& a, const PART& part, const ELEMENT*& candidate) {
        unsigned count = 0;
        candidate = nullptr;
        for (const ELEMENT& b : part) {
            trial_ = substitution_;
            if (const unsigned ways = subsumptionMatch(a, b, trial_)) {
                count += ways;
                candidate = &b;
            }
        }
        return count;
    }

    // The element of A's part with the fewest candidates (ties: the one with more
    // unbound variables, the earliest among equals), or 0 when one has none.
    unsigned calculateMinCandidates(const PART& partA, const PART& partB, const ELEMENT*& best,
                                    const ELEMENT*& bestCandidate) {
        unsigned bestCount = 0;
        for (const ELEMENT& element : partA) {
            const ELEMENT* candidate;
            const unsigned count = countCandidates(element, partB, candidate);
            if (count == 0) return 0;
            if (!best || count < bestCount ||
                (count == bestCount && compareUncoveredVariables(element, *best, substitution_))) {
                best = &element;
                bestCandidate = candidate;
                bestCount = count;
            }
        }
        return bestCount;
    }

    static bool hasNoArguments(const ELEMENT& e) { return !e.atom->isAggregate() && e.atom->getArity() == 0; }

    static unsigned uncoveredVariables(const ELEMENT& e, const SUBSTITUTION& s) {
        std::vector<unsigned> seen;
        for (unsigned i = 0; i < e.atom->getArity(); ++i) {
            const TERM& t = e.atom->getParam(i);
            if (!t.isVariable() || mappedTerm(s, t) || std::count(seen.begin(), seen.end(), t.index))
                continue;
            seen.push_back(t.index);
        }
        return unsigned(seen.size());
    }

    // Whether x should be matched before y: it has arguments and more unbound variables.
    static bool compareUncoveredVariables(const ELEMENT& x, const ELEMENT& y, const SUBSTITUTION& s) {
        if (hasNoArguments(x)) return false;
        if (hasNoArguments(y)) return true;
        return uncoveredVariables(y, s) < uncoveredVariables(x, s);
    }

    PART head_, body_;           // what of A is still to be matched
    SUBSTITUTION substitution_;  // the substitution built so far
    SUBSTITUTION trial_;         // a copy for counting one candidate
    SUBSTITUTION scratch_;       // pairs seen while matching one literal
};

}  // namespace

int ruleSubsumes(const RULE& a, const RULE& b) {
    return SubsumptionTest().ruleSubsumes(RULE_PARTS(a), RULE_PARTS(b));
}

// Each rule is compared with every later one, in both directions; a rule found
// subsumed is marked and no longer compared. The survivors keep their order.
int removeSubsumedRules(std::vector<RULE>& rules) {
    std::vector<RULE_PARTS> parts;
    parts.reserve(rules.size());
    for (const RULE& rule : rules) parts.emplace_back(rule);
    std::vector<uint8_t> erased(rules.size(), 0);
    SubsumptionTest test;
    for (size_t i = 0; i < rules.size(); ++i) {
        for (size_t j = i + 1; j < rules.size() && !erased[i]; ++j) {
            if (erased[j]) continue;
            if (test.ruleSubsumes(parts[j], parts[i]))
                erased[i] = 1;
            else if (test.ruleSubsumes(parts[i], parts[j]))
                erased[j] = 1;
        }
    }
    size_t kept = 0;
    for (size_t i = 0; i < rules.size(); ++i) {
        if (erased[i]) continue;
        if (kept != i) rules[kept] = std::move(rules[i]);
        ++kept;
    }
    rules.erase(rules.begin() + kept, rules.end());
    return 1;
}
