// The first half of the magic-sets rewriting: the adornment of the query and of the
// rules reachable from it, with the order in which each adorned rule's body is
// evaluated (sideways information passing).
//
// An adornment has one letter per argument, "b" (bound) or "f" (free). The
// adorned predicate of p with adornment bf is p#bf; its magic predicate _p#bf
// has the arguments at the "b" positions. No name the program can write contains
// "#", so neither collides with a predicate of the program.
#pragma once

#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/atom.h"
#include "core/conjunction.h"
#include "core/literal.h"
#include "core/rule.h"

// The adorned and magic predicates made so far.
class ADORNMENTS {
  public:
    // p#adornment over the atom's arguments, registered (with p's TYPE) when new.
    ATOM makeAdornedAtom(const ATOM& atom, const std::string& adornment);
    // _p#adornment over the arguments of an adorned atom at its "b" positions.
    ATOM makeMagicAtom(const ATOM& adornedAtom) const;
    // The atom over the base predicate of an adorned atom, same arguments.
    ATOM makeBaseAtom(const ATOM& adornedAtom) const;

    bool isAdorned(unsigned predicate) const { return adorned_.count(predicate) != 0; }
    // The base predicate of an adorned predicate.
    unsigned baseOf(unsigned predicate) const { return adorned_.at(predicate).base; }
    // The adornment of an adorned predicate.
    const std::string& adornmentOf(unsigned predicate) const { return adorned_.at(predicate).adornment; }
    // An adorned atom with arguments whose adornment has a "b".
    bool hasBoundAdornment(const ATOM& atom) const;

  private:
    struct Adorned {
        unsigned base;          // the predicate adorned
        std::string adornment;  // one "b" or "f" per argument
    };
    std::unordered_map<unsigned, Adorned> adorned_;  // adorned predicate -> what it adorns
    std::map<std::pair<unsigned, std::string>, unsigned>
        byAdornment_;  // (base, adornment) -> adorned predicate
};

// A rule over adorned predicates: its body in evaluation order (positive and
// negative literals mixed), not yet a normalised body.
struct ADORNED_RULE {
    ATOM head;                         // over an adorned (or a propositional) predicate
    bool hasBody = false;              // false for a fact-like rule
    std::vector<TLITERAL<ATOM>> body;  // in the order chosen
};

struct ADORNED_PROGRAM {
    std::vector<ADORNED_RULE> rules;     // in the order their names were processed
    TCONJUNCTION<TLITERAL<ATOM>> query;  // the IDB literals of the query, adorned
};

// Adorns the query, then, taking scheduled names last in first out, every rule of
// `rules` whose head predicate a scheduled name adorns (single-atom heads only).
ADORNED_PROGRAM adornProgram(const std::vector<TRULE<ATOM, TLITERAL<ATOM>>>& rules,
                             const TCONJUNCTION<TLITERAL<ATOM>>& query, ADORNMENTS& adornments);
