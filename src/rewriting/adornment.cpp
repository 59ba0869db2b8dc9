/*
 * Works outward from the query with a worklist: query literals yield names marked with their bound
 * and free arguments, a name taken from the list yields copies of the rules of its base predicate,
 * and the body literals of those copies schedule further names. Bodies are reordered on the way,
 * so the bindings from the head and from earlier literals decide the letters of later ones. The
 * ADORNMENTS passed in is filled as names are made, and the same object is needed afterwards to
 * derive magic and base atoms from the result.
 */
#include "rewriting/adornment.h"

#include <set>
#include <string_view>

#include "core/predicate_names.h"

namespace {

using LITERAL = TLITERAL<ATOM>;
using RULE = TRULE<ATOM, LITERAL>;

bool isPropositional(const ATOM& atom) { return !atom.isAggregate() && atom.getArity() == 0; }
bool isType(const ATOM& atom, PREDICATE_NAMES::TYPE type) { return atom.getType() == type; }
bool isBuiltin(const ATOM& atom) { return isType(atom, PREDICATE_NAMES::BUILTIN_PREDICATE); }
bool isBuiltinNamed(const ATOM& atom, std::initializer_list<std::string_view> names) {
    if (!isBuiltin(atom)) return false;
    for (std::string_view name : names) {
        if (PredicateNames.getItem(atom.getPredicate()).view() == name) return true;
    }
    return false;
}

// The variables known to be bound while one rule's body is ordered.
class BOUND_SET {
  public:
    // A number past the end was never added and counts as unbound. The index is read as a variable
    // number, so isBoundTerm tests isVariable() first.
    bool contains(const TERM& term) const { return term.index < bound_.size() && bound_[term.index]; }
    void add(const TERM& term) {
        if (term.index >= bound_.size()) bound_.resize(term.index + 1, 0);
        bound_[term.index] = 1;
    }

  private:
    std::vector<uint8_t> bound_;  // per variable number
};

template <class VISIT>
void forEachArgument(const ATOM& atom, VISIT&& visit) {
    for (unsigned i = 0; i < atom.getArity(); ++i) visit(atom.getParam(i));
}

bool isBoundTerm(const TERM& term, const BOUND_SET& bound) {
    return !term.isVariable() || bound.contains(term);
}

// Some argument is a constant or a bound variable.
bool hasBoundTerm(const ATOM& atom, const BOUND_SET& bound) {
    bool result = false;
    forEachArgument(atom, [&](const TERM& term) { result = result || isBoundTerm(term, bound); });
    return result;
}

unsigned countBoundTerms(const ATOM& atom, const BOUND_SET& bound) {
    unsigned count = 0;
    forEachArgument(atom, [&](const TERM& term) { count += isBoundTerm(term, bound); });
    return count;
}

// Whether the literal can be evaluated now. Aggregates wait for the end, after
// every literal that might bind their variables.
bool isLiteralEvaluable(const LITERAL& literal, const BOUND_SET& bound) {
    const ATOM& atom = literal.atom;
    if (atom.isAggregate()) return false;
    if (isPropositional(atom)) return true;
    // Negated literals and comparisons qualify here once every argument has a value: X < Y waits
    // until both X and Y are bound.
    if (literal.negative || isBuiltinNamed(atom, {"!=", "<", ">", "<=", ">="})) {
        bool allBound = true;
        forEachArgument(atom, [&](const TERM& term) { allBound = allBound && isBoundTerm(term, bound); });
        if (allBound) return true;
    }
    // One constant or bound argument is enough for these: X == 3 qualifies with X unbound, while X
    // == Y waits for one side.
    if (isBuiltinNamed(atom, {"==", "+", "*"}) && hasBoundTerm(atom, bound)) return true;
    return !literal.negative && !isBuiltin(atom);
}

// Whether the later evaluable candidate y replaces the current best x.
bool preferCandidate(const ATOM& x, const ATOM& y, const BOUND_SET& bound) {
    const bool xEdb = isType(x, PREDICATE_NAMES::EDB_PREDICATE),
               yEdb = isType(y, PREDICATE_NAMES::EDB_PREDICATE);
    const bool xIdb = isType(x, PREDICATE_NAMES::IDB_PREDICATE),
               yIdb = isType(y, PREDICATE_NAMES::IDB_PREDICATE);
    // The order of these four tests matters: a propositional EDB atom wins at once, the earlier
    // one staying on a tie, and a propositional IDB atom loses to any other kind.
    if (xEdb && isPropositional(x)) return false;
    if (yEdb && isPropositional(y)) return true;
    if (yIdb && isPropositional(y)) return false;
    if (xIdb && isPropositional(x)) return true;
    const bool xBound = hasBoundTerm(x, bound), yBound = hasBoundTerm(y, bound);
    // A bound argument outweighs the kind of predicate: an IDB atom p(X,1) replaces an EDB atom
    // e(Y,Z) with nothing bound.
    if (xBound != yBound) return yBound;
    if (xEdb || isBuiltin(x)) return false;
    // An IDB y needs strictly more bound arguments than x. With X bound and Y free, q(X,1) counts
    // 2 and replaces p(X,Y), which counts 1; on a tie the earlier literal stays.
    if (xBound) return !yIdb || countBoundTerms(x, bound) < countBoundTerms(y, bound);
    return !yIdb;
}

// What: the adornment of one query and the rules it reaches. Each scheduled
// name (an adorned predicate, or a propositional IDB predicate) is adorned once.
class ProgramAdornment {
  public:
    ProgramAdornment(const std::vector<RULE>& rules, ADORNMENTS& adornments)
        : rules_(rules), adornments_(adornments) {
        for (size_t i = 0; i < rules.size(); ++i) {
            // Rules without a head atom stay out of the index, so adornRule can read the first
            // head atom unchecked.
            if (rules[i].head && !rules[i].head->empty())
                rulesByHead_[(*rules[i].head)[0].getPredicate()].push_back(i);
        }
    }

    ADORNED_PROGRAM run(const TCONJUNCTION<LITERAL>& query) {
        ADORNED_PROGRAM program;
        adornQuery(query, program.query);
        // Adorning a rule may push more names. The loop still ends, because done_ admits each name
        // once and a predicate with n arguments has at most 2^n adornments.
        while (!worklist_.empty()) {
            const unsigned name = worklist_.back();
            worklist_.pop_back();
            // A propositional name is its own base; for p#bf the rules are those of p.
            const unsigned base = adornments_.isAdorned(name) ? adornments_.baseOf(name) : name;
            for (size_t i : rulesByHead_[base]) program.rules.push_back(adornRule(rules_[i], name));
        }
        return program;
    }

  private:
    void schedule(unsigned predicate) {
        // A recursive rule schedules its own head's name again while that name is being processed;
        // the failed insert keeps it from being adorned forever.
        if (done_.insert(predicate).second) worklist_.push_back(predicate);
    }

    // Query literals over IDB predicates: those with arguments (all constants)
    // become positive literals over their adorned predicate, whatever their sign.
    void adornQuery(const TCONJUNCTION<LITERAL>& query, TCONJUNCTION<LITERAL>& adorned) {
        for (const LITERAL& literal : query) {
            if (!isType(literal.atom, PREDICATE_NAMES::IDB_PREDICATE)) continue;
            if (isPropositional(literal.atom)) {
                adorned.add(literal);
                schedule(literal.atom.getPredicate());
                continue;
            }
            // Nothing is bound before the query, so only constants give "b": p(1,X) becomes
            // p#bf(1,X).
            std::string adornment;
            forEachArgument(literal.atom,
                            [&](const TERM& term) { adornment += term.isVariable() ? 'f' : 'b'; });
            ATOM atom = adornments_.makeAdornedAtom(literal.atom, adornment);
            schedule(atom.getPredicate());
            adorned.add(LITERAL(std::move(atom)));
        }
    }

    // An IDB literal with arguments goes over its adorned predicate ("b" for each
    // constant and bound variable); every literal is appended in the chosen order.
    void addAdornedLiteral(const LITERAL& literal, std::vector<LITERAL>& body, const BOUND_SET& bound) {
        if (!isType(literal.atom, PREDICATE_NAMES::IDB_PREDICATE)) {
            body.push_back(literal);
            return;
        }
        if (isPropositional(literal.atom)) {
            // The name stays as it is, but the predicate's rules must still be adorned, since
            // their bodies may reach predicates with arguments.
            schedule(literal.atom.getPredicate());
            body.push_back(literal);
            return;
        }
        // The letters reflect what is bound before this literal runs; the caller adds its
        // variables only afterwards. With only X bound, q(X,Y) becomes q#bf, not q#bb.
        std::string adornment;
        forEachArgument(literal.atom,
                        [&](const TERM& term) { adornment += isBoundTerm(term, bound) ? 'b' : 'f'; });
        ATOM atom = adornments_.makeAdornedAtom(literal.atom, adornment);
        schedule(atom.getPredicate());
        body.emplace_back(literal.negative, std::move(atom));
    }

    // The rule over the scheduled name, its body ordered greedily: each time the
    // best evaluable literal, which binds all its variables when one is bound.
    ADORNED_RULE adornRule(const RULE& rule, unsigned name) {
        const ATOM& head = (*rule.head)[0];
        ADORNED_RULE result{isPropositional(head)
                                ? head
                                : ATOM(PredicateNames.getName(name), head.getParams(), head.getType()),
                            rule.body != nullptr,
                            {}};
        if (!rule.body) return result;
        BOUND_SET bound;
        // The caller of p#bf supplies the first argument, so for the head p#bf(X,Y) ordering
        // starts with X bound and Y free. Constants need no entry, as isBoundTerm accepts them
        // anyway.
        if (adornments_.isAdorned(result.head.getPredicate())) {
            const std::string& adornment = adornments_.adornmentOf(result.head.getPredicate());
            for (unsigned i = 0; i < adornment.size(); ++i) {
                if (adornment[i] == 'b' && result.head.getParam(i).isVariable())
                    bound.add(result.head.getParam(i));
            }
        }
        std::vector<const LITERAL*> remaining;
        for (const LITERAL& literal : *rule.body) remaining.push_back(&literal);
        while (!remaining.empty()) {
            // The size stands for "none found yet"; it is tested before preferCandidate, which
            // would otherwise read past the end.
            size_t best = remaining.size();
            for (size_t i = 0; i < remaining.size(); ++i) {
                if (!isLiteralEvaluable(*remaining[i], bound)) continue;
                if (best == remaining.size() ||
                    preferCandidate(remaining[best]->atom, remaining[i]->atom, bound))
                    best = i;
            }
            if (best == remaining.size()) break;
            const LITERAL& chosen = *remaining[best];
            addAdornedLiteral(chosen, result.body, bound);
            // A literal chosen with nothing bound passes no bindings on: after e(X,Y) under an
            // all-free head, X and Y stay free and a later q(X) becomes q#f. With e(1,Y) the
            // constant counts as bound, so Y becomes bound.
            if (chosen.atom.getArity() > 0 && hasBoundTerm(chosen.atom, bound))
                forEachArgument(chosen.atom, [&](const TERM& term) {
                    if (term.isVariable()) bound.add(term);
                });
            // Erasing in place keeps the others in source order, which decides ties in
            // preferCandidate.
            remaining.erase(remaining.begin() + best);
        }
        // Aggregates, and literals that never became evaluable, follow in source order. They add
        // no bindings, so their letters all rest on the same final set.
        for (const LITERAL* literal : remaining) addAdornedLiteral(*literal, result.body, bound);
        return result;
    }

    const std::vector<RULE>& rules_;
    ADORNMENTS& adornments_;
    std::unordered_map<unsigned, std::vector<size_t>>
        rulesByHead_;                 // predicate -> rules with that first head atom
    std::set<unsigned> done_;         // names scheduled so far
    std::vector<unsigned> worklist_;  // names waiting, the latest last
};

}  // namespace

ATOM ADORNMENTS::makeAdornedAtom(const ATOM& atom, const std::string& adornment) {
    const std::pair<unsigned, std::string> key(atom.getPredicate(), adornment);
    // A repeated pair of base and letters reuses the registered predicate, with the arguments of
    // the atom at hand.
    if (auto known = byAdornment_.find(key); known != byAdornment_.end())
        return ATOM(PredicateNames.getName(known->second), atom.getParams(), atom.getType());
    ATOM result(std::string(atom.getName()) + "#" + adornment, atom.getParams(), atom.getType());
    // The predicate number is known only once the atom exists. Both maps must be filled together:
    // one leads from the adorned predicate to its base, the other finds it again.
    adorned_[result.getPredicate()] = Adorned{atom.getPredicate(), adornment};
    byAdornment_[key] = result.getPredicate();
    return result;
}

// p#bf(1,X) gives _p#bf(1), and an all-free adornment gives an atom without arguments. A predicate
// that was never adorned makes the at() in adornmentOf throw.
ATOM ADORNMENTS::makeMagicAtom(const ATOM& adornedAtom) const {
    const std::string& adornment = adornmentOf(adornedAtom.getPredicate());
    std::vector<TERM> bound;
    for (unsigned i = 0; i < adornment.size(); ++i) {
        if (adornment[i] == 'b') bound.push_back(adornedAtom.getParam(i));
    }
    return ATOM(std::string("_") + adornedAtom.getName(), std::move(bound), adornedAtom.getType());
}

// Undoes the renaming only: p#bf(1,X) gives p(1,X). Like makeMagicAtom, it needs an adorned
// predicate.
ATOM ADORNMENTS::makeBaseAtom(const ATOM& adornedAtom) const {
    return ATOM(PredicateNames.getName(baseOf(adornedAtom.getPredicate())), adornedAtom.getParams(),
                adornedAtom.getType());
}

// Looks up with find rather than at(), so it accepts atoms over any predicate and can be asked
// before makeMagicAtom.
bool ADORNMENTS::hasBoundAdornment(const ATOM& atom) const {
    auto known = adorned_.find(atom.getPredicate());
    return known != adorned_.end() && known->second.adornment.find('b') != std::string::npos;
}

// The worklist and the rule index are new for each call, while names already in `adornments` are
// reused.
ADORNED_PROGRAM adornProgram(const std::vector<RULE>& rules, const TCONJUNCTION<LITERAL>& query,
                             ADORNMENTS& adornments) {
    return ProgramAdornment(rules, adornments).run(query);
}
