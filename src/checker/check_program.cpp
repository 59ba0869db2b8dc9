/*
 * Turns ground rules and a candidate set into clauses, or into a smaller rule program. Both
 * outputs rest on one per-rule test, collectIfContributes, which streams atoms to its caller while
 * still deciding, so a caller must discard what it received when the test fails. The scratch
 * tables survive between calls and are never wiped as a whole, except the stamps when their
 * counter runs out; a stale entry is told apart by its stamp or by set membership.
 */
#include "checker/check_program.h"

#include <algorithm>
#include <limits>

uint32_t CheckProgramBuilder::freshStamp(size_t atomCount) {
    if (stamp_.size() < atomCount) stamp_.resize(atomCount, 0);
    // At the counter's end the old marks go back to 0, or a restarted counter would match them and
    // atoms would be skipped as already written. 0 itself is never handed out, since the increment
    // comes first.
    if (nextStamp_ == std::numeric_limits<uint32_t>::max()) {
        std::fill(stamp_.begin(), stamp_.end(), 0);
        nextStamp_ = 0;
    }
    return ++nextStamp_;
}

template <class BODY_SINK, class HEAD_SINK>
bool CheckProgramBuilder::collectIfContributes(const CheckRules& rules, uint32_t r, const GINTERPRET& I,
                                               const CandidateSet& set, BODY_SINK bodyInSet, HEAD_SINK trueHead) {
    // A positive body atom that is also a head atom, or a false body, makes the
    // rule useless as a support.
    if (rules.bodyMeetsHead(r)) return false;
    // Each atom once; only a rule that lists one twice needs the marks.
    const bool repeats = rules.repeatsAtom(r);
    // One mark serves body and head alike: bodyMeetsHead has ruled out an atom in both, so a body
    // atom cannot suppress a head atom.
    const uint32_t written = repeats ? freshStamp(I.values.size()) : 0;
    auto firstTime = [&](uint32_t a) {
        if (!repeats) return true;
        if (stamp_[a] == written) return false;
        stamp_[a] = written;
        return true;
    };
    for (uint32_t a : rules.positiveBody(r)) {
        if (I.values[a] == FALSE) return false;
        if (set.contains(a) && firstTime(a)) bodyInSet(a);
    }
    for (uint32_t a : rules.negativeBody(r)) {
        if (trueOrMustBeTrue(I.values[a])) return false;
    }
    // So does a true head atom outside the set; a rule without one supports nothing.
    bool anyTrueHead = false;
    for (uint32_t h : rules.head(r)) {
        if (!trueOrMustBeTrue(I.values[h])) continue;
        if (!set.contains(h)) return false;
        anyTrueHead = true;
        if (firstTime(h)) trueHead(h);
    }
    return anyTrueHead;
}

bool CheckProgramBuilder::BuildCheckRule(const CheckRules& rules, uint32_t r, const GINTERPRET& I,
                                         const CandidateSet& set, CheckRuleBuffer& buffer) {
    // After a false result the buffer may hold part of the rule, so its content is usable after
    // true alone.
    buffer.bodyInSet.clear();
    buffer.trueHead.clear();
    return collectIfContributes(
        rules, r, I, set, [&](unsigned a) { buffer.bodyInSet.push_back(a); },
        [&](unsigned h) { buffer.trueHead.push_back(h); });
}

void CheckProgramBuilder::BuildCheckProgram(const CheckRules& rules, const GINTERPRET& I, const char* chosenAtoms,
                                            const CandidateSet& set, CheckProgram& program) {
    if (variableOf_.size() < I.values.size()) variableOf_.resize(I.values.size());
    program.atomOfVariable.clear();
    // Skipping removed atoms keeps the variables dense and ascending: initial members 3, 5, 8 with
    // 5 removed give 3 variable 0 and 8 variable 1.
    for (unsigned a : set.initialMembers()) {
        if (!set.contains(a)) continue;
        variableOf_[a] = unsigned(program.atomOfVariable.size());
        program.atomOfVariable.push_back(a);
    }
    program.literals.clear();
    // Clause 0 is the head-only clause and starts at 0. It gets its end entry even when it has no
    // literal, so its index never shifts.
    program.clauseStart.assign(1, 0);
    for (unsigned a : program.atomOfVariable) {
        if (chosenAtoms[a] || I.values[a] == MUST_BE_TRUE)
            program.literals.push_back(CheckProgram::positiveLiteral(variableOf_[a]));
    }
    program.clauseStart.push_back(uint32_t(program.literals.size()));
    constraintLiterals_.clear();
    constraintStart_.clear();
    program.contributingRules = 0;
    // Every atom passed is a current member, so the filter accepts all. The list may hold rules
    // without a head atom in the set; collectIfContributes rejects those.
    rules.rulesWithHeadIn(program.atomOfVariable, [](unsigned) { return true; }, touching_);
    // A rule's literals go straight to their clause: a check rule when some
    // positive body atom is in the set (written first), else a check constraint.
    std::vector<int>& ruleLiterals = program.literals;
    // A rule that turns out not to contribute takes back what it wrote.
    for (uint32_t r : touching_) {
        const size_t ruleFrom = ruleLiterals.size();
        const uint32_t constraintFrom = uint32_t(constraintLiterals_.size());
        // All body atoms arrive before the first head atom, so whether ruleLiterals has grown by
        // then settles where the whole rule goes. Deciding per literal therefore never splits a
        // clause.
        const bool contributes = collectIfContributes(
            rules, r, I, set, [&](unsigned a) { ruleLiterals.push_back(CheckProgram::positiveLiteral(variableOf_[a])); },
            [&](unsigned h) {
                (ruleLiterals.size() > ruleFrom ? ruleLiterals : constraintLiterals_)
                    .push_back(CheckProgram::negativeLiteral(variableOf_[h]));
            });
        if (!contributes) {
            ruleLiterals.resize(ruleFrom);
            constraintLiterals_.resize(constraintFrom);
            continue;
        }
        ++program.contributingRules;
        if (ruleLiterals.size() > ruleFrom) {
            program.clauseStart.push_back(uint32_t(ruleLiterals.size()));
        } else {
            constraintStart_.push_back(constraintFrom);
        }
    }
    const uint32_t offset = uint32_t(program.literals.size());
    program.literals.insert(program.literals.end(), constraintLiterals_.begin(), constraintLiterals_.end());
    // The first constraint starts at `offset`, which is already the last entry of clauseStart, so
    // the loop begins at 1. With offset 7, constraint starts 0 and 2 and five constraint literals,
    // the entries added are 9 and then the end, 12.
    for (size_t k = 1; k < constraintStart_.size(); ++k) program.clauseStart.push_back(offset + constraintStart_[k]);
    if (!constraintStart_.empty()) program.clauseStart.push_back(uint32_t(program.literals.size()));
}

std::vector<GroundRule> CheckProgramBuilder::BuildReducedProgram(const CheckRules& rules, const GINTERPRET& I,
                                                                 const CandidateSet& set) {
    std::vector<GroundRule> reduced;
    // Unlike atomOfVariable, the initial members can include removed atoms, hence the filter.
    rules.rulesWithHeadIn(set.initialMembers(), [&](unsigned a) { return set.contains(a); }, touching_);
    for (uint32_t r : touching_) {
        if (!BuildCheckRule(rules, r, I, set, buffer_)) continue;
        TDISJUNCTION<GATOM> head;
        for (unsigned a : buffer_.trueHead) head.push_back(GATOM(a));
        // The negative body can be dropped: a contributing rule has no true or must-be-true atom
        // there.
        auto body = std::make_unique<TCONJUNCTION<TLITERAL<GATOM>>>();
        for (unsigned a : buffer_.bodyInSet) body->add(TLITERAL<GATOM>(false, GATOM(a)));
        reduced.emplace_back(std::move(head), std::move(body));
    }
    return reduced;
}
