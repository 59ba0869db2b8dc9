// A body as the parser reads it: literals are added in the order written, and a
// literal equal to one already there (same sign, equal atom) is dropped. The two
// halves are gathered apart, so that a long body whose signs alternate costs no
// insertions in the middle.
#pragma once

#include <vector>

#include "core/duplicate_filter.h"
#include "input/program_types.h"

class ParsedBody {
  public:
    void add(NonGroundLiteral&& literal) {
        Half& half = literal.negative ? negative_ : positive_;
        if (half.duplicates.isNew(half.literals, literal)) half.literals.push_back(std::move(literal));
    }

    // The body read, positive literals first; the parsed body is left empty.
    NonGroundBody take() {
        NonGroundBody body;
        for (Half* half : {&positive_, &negative_}) {
            for (NonGroundLiteral& literal : half->literals) body.add(std::move(literal));
            *half = Half();
        }
        return body;
    }

  private:
    struct Half {
        std::vector<NonGroundLiteral> literals;                                      // in the order written
        DuplicateFilter<NonGroundLiteral, TLITERAL_hasher<ATOM_hasher>> duplicates;  // over `literals`
    };

    Half positive_;  // the positive literals
    Half negative_;  // the negative literals
};
