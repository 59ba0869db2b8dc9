// The checker's per-rule tests on small propositional fixtures: the reduction by
// external support, the contribution of a rule to a check program, and the
// verdict of a rule on a remembered unfounded set.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "checker/check_program.h"
#include "checker/quick_check.h"
#include "checker/unfounded_set_reduction.h"
#include "core/ground_atom.h"

namespace {

// Atoms are the letters a to h. They sit beyond every atom the other tests put in
// the global ground-atom table, so that none of them counts as an aggregate atom.
unsigned atomOffset() {
    // The static keeps the first value for the rest of the run, so atoms, interpretations and
    // masks made at different times agree on the numbering even if the table grows later.
    static const unsigned offset = unsigned(GroundAtoms.size()) + 64;
    return offset;
}
// The letter must lie in a to h, because interpretation() makes room for eight atoms only; 'c'
// gives atomOffset() + 2.
unsigned atom(char letter) { return atomOffset() + unsigned(letter - 'a'); }

// "a v b :- c, not d" (or "a v b" without a body).
GroundRule rule(const std::string& text) {
    TDISJUNCTION<GATOM> head;
    std::unique_ptr<TCONJUNCTION<TLITERAL<GATOM>>> body;
    // Without an arrow, find gives npos and substr(0, npos) is the whole text, so everything is
    // read as head.
    const size_t arrow = text.find(":-");
    std::istringstream headWords(text.substr(0, arrow));
    for (std::string word; headWords >> word;) {
        // Only the first character of a word counts, which drops the comma of "c,". The word "v"
        // is the separator and is skipped.
        if (word != "v") head.push_back(GATOM(atom(word[0])));
    }
    // Without an arrow the body stays a null pointer, not an empty conjunction.
    if (arrow != std::string::npos) {
        body = std::make_unique<TCONJUNCTION<TLITERAL<GATOM>>>();
        std::istringstream bodyWords(text.substr(arrow + 2));
        bool negative = false;
        for (std::string word; bodyWords >> word;) {
            if (word == "not") {
                negative = true;
                continue;
            }
            body->add(TLITERAL<GATOM>(negative, GATOM(atom(word[0]))));
            // A "not" applies to the next atom alone: in "not c, d" only c is negated.
            negative = false;
        }
    }
    return GroundRule(std::move(head), std::move(body));
}

std::vector<GroundRule> rules(const std::vector<std::string>& texts) {
    std::vector<GroundRule> result;
    for (const std::string& t : texts) result.push_back(rule(t));
    return result;
}

// One letter per atom a, b, ...: T true, M must-be-true, F false, U undefined.
GINTERPRET interpretation(const std::string& values) {
    // All eight letters get a slot even when the string names fewer, so looking up h stays in
    // range. The string itself must not be longer than eight.
    GINTERPRET I(atomOffset() + 8, 0);
    for (size_t k = 0; k < values.size(); ++k) {
        const char v = values[k];
        I.values[atomOffset() + k] = v == 'T' ? TRUE_FROM_UNDEFINED : v == 'M' ? MUST_BE_TRUE : v == 'F' ? FALSE : UNDEFINED;
    }
    return I;
}

// The letters of the set's members.
std::string members(const CandidateSet& set) {
    std::string result;
    // Scanning the letters in order makes the result alphabetical whatever order the set keeps, so
    // it can be compared with a plain string.
    for (char letter = 'a'; letter <= 'h'; ++letter) {
        if (set.contains(atom(letter))) result += letter;
    }
    return result;
}

// Keeps the order of the vector, unlike members(), so a comparison also fixes the order in which
// the atoms were collected.
std::string letters(const std::vector<unsigned>& atoms) {
    std::string result;
    for (unsigned a : atoms) result += char('a' + (a - atomOffset()));
    return result;
}

// Every case starts with a new reduction and an empty trace, so no support found for one program
// can influence the next.
TEST(UnfoundedSetReduction, RemovesWhatIsSupportedFromOutside) {
    struct Case {
        const char* name;
        std::vector<std::string> rules;
        const char* values;
        const char* left;
    };
    // For "a :- b, c", "b", "d :- a" under TTTT the set starts as abcd. The fact removes b, but
    // the first rule still waits for c, which no rule supports, so a stays, and d waits for a: acd
    // is left. With "b", "a v b" under TT, b leaves the set yet keeps its true value, and that
    // value still denies a its support.
    const Case cases[] = {
        {"a fact supports its atom", {"a"}, "T", ""},
        {"two true head atoms support neither", {"a v b"}, "TT", "ab"},
        {"a must-be-true head atom blocks like a true one", {"a v b"}, "TM", "ab"},
        {"a removed atom still blocks as a true head atom", {"b", "a v b"}, "TT", "a"},
        {"a removal enables a rule read earlier", {"a :- b", "b"}, "TT", ""},
        {"a rule waits until all its body atoms in the set left", {"a :- b, c", "b", "d :- a"}, "TTTT", "acd"},
        {"the last body atom to leave enables the rule", {"a :- b, c", "b", "c :- b"}, "TTT", ""},
        {"a positive loop stays", {"a :- b", "b :- a"}, "TT", "ab"},
        {"a loop with support from outside leaves", {"a :- b", "b :- a", "a :- not c"}, "TTU", ""},
        {"an undefined positive body atom outside the set does not block", {"a :- b"}, "TU", ""},
        {"a false positive body atom blocks", {"a :- b"}, "TF", "a"},
        {"a true negative body atom blocks", {"a :- not b"}, "TT", "ab"},
        {"false and undefined atoms are no members", {"b :- a"}, "FU", ""},
    };
    for (const Case& c : cases) {
        const std::vector<GroundRule> program = rules(c.rules);
        const GINTERPRET I = interpretation(c.values);
        CandidateSet set;
        // Declared after the set it is given, so it is destroyed first, while the set still
        // exists.
        CandidateSetScope scope(set);
        set.build(I);
        UnfoundedSetReduction reduction;
        SupportTrace supports;
        reduction.ReduceUnfoundedSet(CheckRules(program, I.values.size()), I, set, supports);
        EXPECT_EQ(members(set), c.left) << c.name;
        // members() looks at a to h only; the count must match too, which would also show a member
        // outside those letters.
        EXPECT_EQ(set.count(), std::string(c.left).size()) << c.name;
    }
}

TEST(CheckProgram, WhatARuleContributes) {
    struct Case {
        const char* name;
        const char* rule;
        const char* values;
        const char* outsideSet;  // true atoms taken out of the candidate set
        bool contributes;
        const char* bodyInSet;  // the check rule's head; empty: a check constraint
        const char* trueHead;   // the check rule's (or constraint's) body
    };
    // Under TTF the set is ab, so "a :- b, not c" yields b in the body part and a in the true
    // head, the clause "b or not a". With b taken out of the set the body part is empty and the
    // rule becomes a constraint on a.
    const Case cases[] = {
        {"two true head atoms: a constraint on both", "a v b", "TT", "", true, "", "ab"},
        {"one true head atom: a constraint on it", "a v b", "TF", "", true, "", "a"},
        {"a positive body atom in the set", "a :- b, not c", "TTF", "", true, "b", "a"},
        {"a true positive body atom outside the set", "a :- b, not c", "TTF", "b", true, "", "a"},
        {"an undefined body passes", "a :- b, not c", "TUU", "", true, "", "a"},
        {"a true head atom outside the set", "a v b", "TT", "b", false, "", ""},
        {"a false positive body atom", "a :- b", "TF", "", false, "", ""},
        {"a true negative body atom", "a :- not b", "TT", "", false, "", ""},
        {"a positive body atom in the head", "a v b :- b", "TT", "", false, "", ""},
        {"no true head atom", "a v b :- c", "FUT", "", false, "", ""},
    };
    for (const Case& c : cases) {
        const std::vector<GroundRule> r = rules({c.rule});
        const GINTERPRET I = interpretation(c.values);
        CandidateSet set;
        CandidateSetScope scope(set);
        set.build(I);
        // Removal changes membership only. The atom remains true in the interpretation, which is
        // how a case gets a true atom outside the set.
        for (const char* l = c.outsideSet; *l; ++l) set.remove(atom(*l));
        CheckRuleBuffer buffer;
        CheckProgramBuilder builder;
        ASSERT_EQ(builder.BuildCheckRule(CheckRules(r, I.values.size()), 0, I, set, buffer), c.contributes) << c.name;
        // For a rule that does not contribute, the buffer's content is left unchecked, and the
        // last two columns of such cases are just empty.
        if (!c.contributes) continue;
        EXPECT_EQ(letters(buffer.bodyInSet), c.bodyInSet) << c.name;
        EXPECT_EQ(letters(buffer.trueHead), c.trueHead) << c.name;
    }
}

// The remembered set is a plain mask, chosen independently of the interpretation, so it may hold
// an atom that has since become false.
TEST(QuickCheck, VerdictOfARuleOnARememberedSet) {
    struct Case {
        const char* name;
        const char* rule;
        const char* values;
        const char* set;
        RuleSupport verdict;
    };
    // For "a v b" with a in the set, b blocks the support when true or must-be-true, but not when
    // undefined. For "a :- b" an undefined b lets the rule support a, whereas a b inside the set
    // blocks it whatever its value.
    const Case cases[] = {
        {"no head atom in the set", "c :- b", "TTT", "a", RULE_IRRELEVANT},
        {"a fact of the set", "a", "T", "a", RULE_SUPPORTS},
        {"another head atom true outside the set", "a v b", "TT", "a", RULE_BLOCKED},
        {"another head atom must be true outside the set", "a v b", "TM", "a", RULE_BLOCKED},
        {"another head atom undefined", "a v b", "TU", "a", RULE_SUPPORTS},
        {"a positive body atom in the set, even a false one", "a :- b", "TF", "ab", RULE_BLOCKED},
        {"a false positive body atom", "a :- b", "TF", "a", RULE_BLOCKED},
        {"an undefined positive body atom", "a :- b", "TU", "a", RULE_SUPPORTS},
        {"a true negative body atom", "a :- not b", "TT", "a", RULE_BLOCKED},
        {"an undefined negative body atom", "a :- not b", "TU", "a", RULE_SUPPORTS},
    };
    for (const Case& c : cases) {
        const GINTERPRET I = interpretation(c.values);
        // Sized like the interpretation because both are indexed by atom number, offset included.
        std::vector<char> mask(I.values.size(), 0);
        for (const char* l = c.set; *l; ++l) mask[atom(*l)] = 1;
        const std::vector<GroundRule> r = rules({c.rule});
        const CheckRules compiled(r, I.values.size());
        EXPECT_EQ(RuleSupportsUnfoundedSet(mask.data(), I, compiled, 0), c.verdict) << c.name;
    }
}

}  // namespace
