#include "frontends/diagnosis/minimality_encoding.h"

#include <algorithm>
#include <string>

namespace {

// Variables of the rules made here, which hold no other variables.
constexpr TERM X26 = TERM::variable(26);
constexpr TERM X27 = TERM::variable(27);
constexpr TERM X28 = TERM::variable(28);
constexpr TERM X29 = TERM::variable(29);

// The copy index of a copied statement is variable 27, unless the statement's own
// variables reach that number: then the first number above them all.
constexpr unsigned kCopyIndexVariable = 27;

void raiseAbove(const ATOM& atom, unsigned& number) {
    for (const TERM& term : atom.getParams())
        if (term.isVariable()) number = std::max(number, term.index + 1);
}

TERM copyIndexVariable(const NonGroundHead* head, const NonGroundBody* body) {
    unsigned number = kCopyIndexVariable;
    if (head)
        for (const ATOM& atom : *head) raiseAbove(atom, number);
    if (body)
        for (const NonGroundLiteral& literal : *body) raiseAbove(literal.atom, number);
    return TERM::variable(number);
}

// q(t) becomes =q(t, index).
ATOM copyAtom(const ATOM& atom, const TERM& index) {
    std::vector<TERM> terms(atom.getParams().begin(), atom.getParams().end());
    terms.push_back(index);
    return ATOM("=" + std::string(atom.getName()), terms, PREDICATE_NAMES::IDB_PREDICATE);
}

// Input facts and built-ins are the same in every copy; every other literal
// refers to the copy atom.
NonGroundLiteral copyLiteral(const NonGroundLiteral& literal, const TERM& index) {
    const PREDICATE_NAMES::TYPE type = literal.atom.getType();
    if (type == PREDICATE_NAMES::EDB_PREDICATE || type == PREDICATE_NAMES::BUILTIN_PREDICATE) return literal;
    return NonGroundLiteral(literal.negative, copyAtom(literal.atom, index));
}

ATOM hyp(const TERM& j) { return generatedAtom("_hyp", {j}); }
ATOM notobs(const TERM& j) { return generatedAtom("_notobs", {j}); }
ATOM sol1(const TERM& i, const TERM& j) { return generatedAtom("_sol1", {i, j}); }

// The literals of `body` mapped into the copy of `index`, then _hyp(index): it goes
// after the positive and before the negative literals.
NonGroundBody copyBody(const NonGroundBody* body, const TERM& index) {
    NonGroundBody copy;
    if (body)
        for (const NonGroundLiteral& literal : *body) copy.add(copyLiteral(literal, index));
    copy.add(positiveLiteral(hyp(index)));
    return copy;
}

void copyRulesForMinimality(DiagnosisRules& rules, size_t ruleCount) {
    for (size_t r = 0; r < ruleCount; ++r) {
        const NonGroundRule& rule = rules[r];
        const TERM index = copyIndexVariable(rule.head.get(), rule.body.get());
        NonGroundHead head;
        for (const ATOM& atom : *rule.head) head.push_back(copyAtom(atom, index));
        NonGroundBody body = copyBody(rule.body.get(), index);
        appendRule(rules, std::move(head), std::move(body));  // `rule` may dangle from here on
    }
}

// _notobs(j) :- the constraint's literals in copy j, _hyp(j).
void copyTheoryConstraints(DiagnosisRules& rules, const DiagnosisConstraints& constraints,
                           size_t constraintCount) {
    for (size_t c = 0; c < constraintCount; ++c) {
        const NonGroundBody& constraint = constraints[c];
        const TERM index = copyIndexVariable(nullptr, &constraint);
        appendRule(rules, {notobs(index)}, copyBody(&constraint, index));
    }
}

void addChainRules(DiagnosisRules& rules) {
    // _sol1(X28, X27) :- _sol(X28), _hyp(X27), not _eq(X28, X27).
    appendRule(rules, {sol1(X28, X27)},
               makeBody({positiveLiteral(generatedAtom("_sol", {X28})), positiveLiteral(hyp(X27)),
                         negativeLiteral(generatedAtom("_eq", {X28, X27}))}));
    // _eq(X29, X29) :- _hyp(X29).
    appendRule(rules, {generatedAtom("_eq", {X29, X29})}, makeBody({positiveLiteral(hyp(X29))}));
    // _fact(0).
    appendBodilessRule(rules, {generatedAtom("_fact", {indexConstant(0)})});
    // _isntsol(X26) :- _fact(X26).
    appendRule(rules, {generatedAtom("_isntsol", {X26})},
               makeBody({positiveLiteral(generatedAtom("_fact", {X26}))}));
    // _isntsol(X27) :- _isntsol(X28), _succ(X28, X27), _notobs(X27).
    // _isntsol(X27) :- _isntsol(X28), _succ(X28, X27), not _sol(X27).
    for (NonGroundLiteral last : {positiveLiteral(notobs(X27)), negativeLiteral(generatedAtom("_sol", {X27}))}) {
        appendRule(rules, {generatedAtom("_isntsol", {X27})},
                   makeBody({positiveLiteral(generatedAtom("_isntsol", {X28})),
                             positiveLiteral(generatedAtom("_succ", {X28, X27})), last}));
    }
}

// Positive observations hold in every copy; a negative one fails the copy that derives it.
void copyReiterObservations(DiagnosisRules& rules, const std::vector<NonGroundLiteral>& observations) {
    for (const NonGroundLiteral& observation : observations) {
        if (observation.negative)
            appendRule(rules, {notobs(X27)},
                       makeBody({positiveLiteral(hyp(X27)), positiveLiteral(copyAtom(observation.atom, X27))}));
        else
            appendRule(rules, {copyAtom(observation.atom, X27)}, makeBody({positiveLiteral(hyp(X27))}));
    }
}

// A copy that derives an abnormality it does not assume fails.
void addReiterAbnormalityCheck(DiagnosisRules& rules, const std::vector<WEIGHTEDATOM>& hypotheses) {
    for (size_t i = 1; i <= hypotheses.size(); ++i) {
        appendRule(rules, {notobs(X27)},
                   makeBody({positiveLiteral(copyAtom(hypotheses[i - 1].atom, X27)), positiveLiteral(hyp(X27)),
                             negativeLiteral(sol1(indexConstant(i), X27))}));
    }
}

// A copy that does not derive an observation fails (the observations are positive here).
void copyAbductiveObservations(DiagnosisRules& rules, const std::vector<NonGroundLiteral>& observations) {
    for (const NonGroundLiteral& observation : observations) {
        appendRule(rules, {notobs(X27)},
                   makeBody({positiveLiteral(hyp(X27)), negativeLiteral(copyAtom(observation.atom, X27))}));
    }
}

// _hyp(j). and _succ(j-1, j). for j = 1 to n.
void addHypothesisIndexFacts(DiagnosisRules& rules, size_t count) {
    for (size_t j = 1; j <= count; ++j) {
        appendBodilessRule(rules, {hyp(indexConstant(j))});
        appendBodilessRule(rules, {generatedAtom("_succ", {indexConstant(j - 1), indexConstant(j)})});
    }
}

// Copy j assumes hypothesis i when i is chosen and is not j.
void copyHypotheses(DiagnosisRules& rules, const std::vector<WEIGHTEDATOM>& hypotheses) {
    for (size_t i = 1; i <= hypotheses.size(); ++i) {
        appendRule(rules, {copyAtom(hypotheses[i - 1].atom, X27)},
                   makeBody({positiveLiteral(sol1(indexConstant(i), X27))}));
    }
}

}  // namespace

void addMinimalityCheck(DiagnosisRules& rules, DiagnosisConstraints& constraints, const TheoryExtent& theory,
                        const std::vector<WEIGHTEDATOM>& hypotheses, const std::vector<NonGroundLiteral>& observations,
                        bool reiter) {
    copyRulesForMinimality(rules, theory.rules);
    addChainRules(rules);
    appendConstraint(constraints,
                     makeBody({negativeLiteral(generatedAtom("_isntsol", {indexConstant(hypotheses.size())}))}));
    if (reiter) {
        copyReiterObservations(rules, observations);
        copyTheoryConstraints(rules, constraints, theory.constraints);
        addReiterAbnormalityCheck(rules, hypotheses);
    } else {
        copyAbductiveObservations(rules, observations);
        copyTheoryConstraints(rules, constraints, theory.constraints);
    }
    addHypothesisIndexFacts(rules, hypotheses.size());
    copyHypotheses(rules, hypotheses);
}
