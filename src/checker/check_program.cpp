#include "checker/check_program.h"

#include <algorithm>
#include <limits>

namespace {

struct CheckProgramScratch {
    std::vector<uint32_t> stamp;       // by atom: marks of the rule being read (see BuildCheckRule)
    uint32_t nextStamp = 0;            // the head mark of the next rule; the next value marks written atoms
    std::vector<unsigned> variableOf;  // by atom: its variable, valid for members of the set only
    CheckRuleBuffer buffer;            // the rule being read
    std::vector<int> constraintLiterals;       // the check constraints, written after the check rules
    std::vector<uint32_t> constraintStart;     // by check constraint: its first literal
};

CheckProgramScratch& scratch() {
    static CheckProgramScratch s;
    return s;
}

// Two fresh marks for one rule: the first for its head atoms, the second for the
// atoms already written into the buffer.
uint32_t freshStamps(CheckProgramScratch& s, size_t atomCount) {
    if (s.stamp.size() < atomCount) s.stamp.resize(atomCount, 0);
    if (s.nextStamp > std::numeric_limits<uint32_t>::max() - 2) {
        std::fill(s.stamp.begin(), s.stamp.end(), 0);
        s.nextStamp = 0;
    }
    s.nextStamp += 2;
    return s.nextStamp - 1;
}

template <class RULES>
void build(const RULES& rules, const GINTERPRET& I, const char* chosenAtoms, const CandidateSet& set,
           CheckProgram& program) {
    CheckProgramScratch& s = scratch();
    if (s.variableOf.size() < I.values.size()) s.variableOf.resize(I.values.size());
    program.atomOfVariable.clear();
    for (unsigned a : set.initialMembers()) {
        if (!set.contains(a)) continue;
        s.variableOf[a] = unsigned(program.atomOfVariable.size());
        program.atomOfVariable.push_back(a);
    }
    program.literals.clear();
    program.clauseStart.assign(1, 0);
    for (unsigned a : program.atomOfVariable) {
        if (chosenAtoms[a] || I.values[a] == MUST_BE_TRUE)
            program.literals.push_back(CheckProgram::positiveLiteral(s.variableOf[a]));
    }
    program.clauseStart.push_back(uint32_t(program.literals.size()));
    s.constraintLiterals.clear();
    s.constraintStart.clear();
    program.contributingRules = 0;
    for (const auto& entry : rules) {
        if (!BuildCheckRule(ruleOf(entry), I, set, s.buffer)) continue;
        ++program.contributingRules;
        if (s.buffer.bodyInSet.empty()) {
            s.constraintStart.push_back(uint32_t(s.constraintLiterals.size()));
            for (unsigned a : s.buffer.trueHead)
                s.constraintLiterals.push_back(CheckProgram::negativeLiteral(s.variableOf[a]));
            continue;
        }
        for (unsigned a : s.buffer.bodyInSet) program.literals.push_back(CheckProgram::positiveLiteral(s.variableOf[a]));
        for (unsigned a : s.buffer.trueHead) program.literals.push_back(CheckProgram::negativeLiteral(s.variableOf[a]));
        program.clauseStart.push_back(uint32_t(program.literals.size()));
    }
    const uint32_t offset = uint32_t(program.literals.size());
    program.literals.insert(program.literals.end(), s.constraintLiterals.begin(), s.constraintLiterals.end());
    for (size_t k = 1; k < s.constraintStart.size(); ++k) program.clauseStart.push_back(offset + s.constraintStart[k]);
    if (!s.constraintStart.empty()) program.clauseStart.push_back(uint32_t(program.literals.size()));
}

}  // namespace

bool BuildCheckRule(const GroundRule& rule, const GINTERPRET& I, const CandidateSet& set, CheckRuleBuffer& buffer) {
    CheckProgramScratch& s = scratch();
    const uint32_t headMark = freshStamps(s, I.values.size());
    const uint32_t writtenMark = headMark + 1;
    for (GATOM h : *rule.head) s.stamp[h.getIndex()] = headMark;
    // A false body, or a positive body atom that is also a head atom, makes the rule
    // useless as a support.
    if (rule.body) {
        for (const TLITERAL<GATOM>& l : *rule.body) {
            const unsigned a = l.atom.getIndex();
            if (l.negative ? trueOrMustBeTrue(I.values[a]) : (I.values[a] == FALSE || s.stamp[a] == headMark))
                return false;
        }
    }
    // So does a true head atom outside the set; a rule without one supports nothing.
    bool anyTrueHead = false;
    for (GATOM h : *rule.head) {
        if (!trueOrMustBeTrue(I.values[h.getIndex()])) continue;
        if (!set.contains(h.getIndex())) return false;
        anyTrueHead = true;
    }
    if (!anyTrueHead) return false;
    buffer.bodyInSet.clear();
    buffer.trueHead.clear();
    if (rule.body) {
        for (auto l = rule.body->begin(); l != rule.body->firstNegative(); ++l) {
            const unsigned a = l->atom.getIndex();
            if (!set.contains(a) || s.stamp[a] == writtenMark) continue;
            s.stamp[a] = writtenMark;
            buffer.bodyInSet.push_back(a);
        }
    }
    for (GATOM h : *rule.head) {
        const unsigned a = h.getIndex();
        if (!trueOrMustBeTrue(I.values[a]) || s.stamp[a] == writtenMark) continue;
        s.stamp[a] = writtenMark;
        buffer.trueHead.push_back(a);
    }
    return true;
}

void BuildCheckProgram(const GroundRules& rules, const GINTERPRET& I, const char* chosenAtoms,
                       const CandidateSet& set, CheckProgram& program) {
    build(rules, I, chosenAtoms, set, program);
}

void BuildCheckProgramComponent(const ComponentRules& rules, const GINTERPRET& I, const char* chosenAtoms,
                                const CandidateSet& set, CheckProgram& program) {
    build(rules, I, chosenAtoms, set, program);
}

std::vector<GroundRule> BuildReducedProgram(const GroundRules& rules, const GINTERPRET& I, const CandidateSet& set) {
    CheckRuleBuffer buffer;
    std::vector<GroundRule> reduced;
    for (const GroundRule& rule : rules) {
        if (!BuildCheckRule(rule, I, set, buffer)) continue;
        TDISJUNCTION<GATOM> head;
        for (unsigned a : buffer.trueHead) head.push_back(GATOM(a));
        auto body = std::make_unique<TCONJUNCTION<TLITERAL<GATOM>>>();
        for (unsigned a : buffer.bodyInSet) body->add(TLITERAL<GATOM>(false, GATOM(a)));
        reduced.emplace_back(std::move(head), std::move(body));
    }
    return reduced;
}
