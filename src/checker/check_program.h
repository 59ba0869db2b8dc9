// Check programs: whether some subset U of a candidate set is unfounded, written
// as clauses over one propositional variable per atom of the set (true: the atom
// is in U):
//   - the head-only clause: U holds a chosen or must-be-true atom of the set;
//   - per ground rule that could support an atom of U (its body is not false, no
//     positive body atom is also a head atom, and all its true or must-be-true
//     head atoms T lie in the set): when T lies in U, a positive body atom of the
//     rule lies in U (a check rule), or, when no positive body atom is in the set,
//     T does not lie wholly in U (a check constraint).
// A model is an unfounded set of the interpretation. The clauses are the head-only
// clause, the check rules in rule order and then the check constraints in rule
// order; a check rule lists its positive body atoms in the set (as positive
// literals), then its true head atoms (as negative literals).
//
// The same per-rule test also gives the reduced program of check mode 5: each
// contributing rule cut down to its true head atoms and its positive body atoms
// in the set.
#pragma once

#include <cstdint>
#include <vector>

#include "checker/candidate_set.h"
#include "checker/check_rules.h"

// A check program as clauses over variables numbered 0 to n - 1 in ascending atom
// order. A literal is one word: 2v for variable v true, 2v + 1 for v false.
struct CheckProgram {
    static int positiveLiteral(unsigned v) { return int(2 * v); }
    static int negativeLiteral(unsigned v) { return int(2 * v + 1); }

    std::vector<unsigned> atomOfVariable;  // by variable: its ground atom
    std::vector<int> literals;             // the clauses' literals, clause after clause
    std::vector<uint32_t> clauseStart;     // by clause: its first literal; one extra entry at the end
    unsigned contributingRules = 0;        // ground rules that gave a check rule or a check constraint

    unsigned variableCount() const { return unsigned(atomOfVariable.size()); }
    unsigned clauseCount() const { return unsigned(clauseStart.size() - 1); }
    // The head-only clause lists no atom: no atom of the set is chosen or must-be-true.
    bool headOnlyClauseEmpty() const { return clauseStart[1] == clauseStart[0]; }
    // The atom of the first literal of the head-only clause.
    unsigned firstHeadOnlyAtom() const { return atomOfVariable[unsigned(literals[0]) / 2]; }
};

// What one ground rule gives a check program.
struct CheckRuleBuffer {
    std::vector<unsigned> bodyInSet;  // positive body atoms in the set, body order, each once
    std::vector<unsigned> trueHead;   // true or must-be-true head atoms, head order, each once
};

// Builds check programs and reduced programs; its scratch tables are kept from
// one check to the next.
class CheckProgramBuilder {
  public:
    // Whether rule r contributes to the check program of `set`; fills `buffer` then.
    bool BuildCheckRule(const CheckRules& rules, uint32_t r, const GINTERPRET& I, const CandidateSet& set,
                        CheckRuleBuffer& buffer);
    // The check program of `set` over `rules`. `chosenAtoms` has one byte per
    // atom: non-zero for atoms made true by a choice.
    void BuildCheckProgram(const CheckRules& rules, const GINTERPRET& I, const char* chosenAtoms,
                           const CandidateSet& set, CheckProgram& program);
    // The reduced program of `set`: one rule per contributing rule, with its true
    // head atoms as head and its positive body atoms in the set as body.
    std::vector<GroundRule> BuildReducedProgram(const CheckRules& rules, const GINTERPRET& I,
                                                const CandidateSet& set);

  private:
    // Whether rule r contributes to the check program of `set`: its body is not
    // false, no positive body atom is also a head atom, and its true or
    // must-be-true head atoms are all in the set, and there is one. On the way it
    // hands the rule's positive body atoms in the set, in body order, to
    // `bodyInSet`, and its true or must-be-true head atoms, in head order, to
    // `trueHead`, each atom once; what it handed over counts only when the rule
    // contributes.
    template <class BODY_SINK, class HEAD_SINK>
    bool collectIfContributes(const CheckRules& rules, uint32_t r, const GINTERPRET& I, const CandidateSet& set,
                              BODY_SINK bodyInSet, HEAD_SINK trueHead);
    // A fresh mark for the atoms written from one rule.
    uint32_t freshStamp(size_t atomCount);

    std::vector<uint32_t> stamp_;            // by atom: the mark of the last rule that wrote it
    uint32_t nextStamp_ = 0;                 // the last mark handed out
    std::vector<unsigned> variableOf_;       // by atom: its variable, valid for members of the set only
    std::vector<uint32_t> touching_;         // rules with a head atom in the set
    CheckRuleBuffer buffer_;                 // the rule being read
    std::vector<int> constraintLiterals_;    // the check constraints, written after the check rules
    std::vector<uint32_t> constraintStart_;  // by check constraint: its first literal
};
