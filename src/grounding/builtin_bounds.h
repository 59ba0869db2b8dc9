// The bounds of the arithmetic built-ins ("#int", "#succ", "+", "*"): the
// comparisons of a body that restrict the values a built-in generates. They let
// the built-in enumerate only the range the comparisons allow and reject a
// candidate before its values are interned, so that memory follows what is
// derived, not #maxint.
//   r(X) :- #int(X), X > 999999990.     enumerates X from 999999991 only
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "core/atom.h"
#include "core/conjunction.h"
#include "core/literal.h"
#include "core/term.h"

// Per variable number, the positive comparisons of a body over that variable.
using ComparisonsByVariable = std::vector<std::vector<const ATOM*>>;

// What bounds the values the arithmetic built-ins of a body generate: its positive
// comparisons per variable, and which built-ins one of them can bound (one over
// the built-in's own variables alone).
struct BuiltinBounds {
    ComparisonsByVariable byVariable;  // empty when no built-in is bounded
    std::vector<uint8_t> bounded;      // per literal index; empty when none is

    // The comparisons that bound literal `literal`; none when it is not bounded.
    const ComparisonsByVariable* of(int literal) const {
        return !bounded.empty() && bounded[size_t(literal)] ? &byVariable : nullptr;
    }
};
BuiltinBounds builtinBounds(const TCONJUNCTION<TLITERAL<ATOM>>& body);

// The comparisons over the variables an arithmetic built-in generates, for one
// call: they narrow an enumeration to the range they allow and reject a candidate
// before its values are interned, so that memory follows what is derived. Only
// comparisons over constants and the built-in's own variables take part: a
// rejection for any other variable would make the built-in's failure depend on
// that variable's binder, which the backjumping does not know; those comparisons,
// like every comparison, are still tested by the join.
class CandidateFilter {
  public:
    CandidateFilter(const ComparisonsByVariable* comparisons, const TERM* substitution, const ATOM& literal,
                    const int* unbound, int unboundCount)
        : comparisons_(comparisons),
          substitution_(substitution),
          literal_(literal),
          unbound_(unbound),
          unboundCount_(unboundCount) {}

    // Whether some comparison is over a variable the built-in generates.
    bool active() const { return comparisons_ != nullptr; }

    // Narrows [low, high] of the value at `position` by the comparisons of its
    // variable with a fixed operand; false when they leave no value.
    bool narrow(int position, int64_t& low, int64_t& high) const;

    // Whether every comparison that can be decided holds for the candidate values
    // (by position of the built-in).
    bool admits(const int64_t* value) const;

  private:
    struct Sides;

    // The comparisons over a variable; none for a constant.
    std::span<const ATOM* const> over(const TERM& variable) const;
    int positionOf(const TERM& variable) const;
    bool sides(const ATOM& comparison, Sides& s) const;

    const ComparisonsByVariable* comparisons_;  // the body's comparisons per variable; null: none apply
    const TERM* substitution_;                  // the current substitution
    const ATOM& literal_;                       // the built-in literal
    const int* unbound_;                        // its unbound positions
    int unboundCount_;                          // how many
};
