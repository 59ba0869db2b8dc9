// Which atoms the answer-set output shows, and in which form. Atoms of internal
// predicates never appear; "-filter=" and "-pfilter=" narrow the rest; under objects
// an atom prints without its object identifier.
#pragma once

#include <cstddef>
#include <ostream>
#include <string>

#include "core/atom.h"

// Output text gathered in a string and written to the stream in pieces: one
// stream operation per piece instead of one per name, bracket and comma, while
// no more than about a piece is held (an answer set can be megabytes of text).
class PiecewiseOutput {
  public:
    explicit PiecewiseOutput(std::ostream& out) : out_(out) { text_.reserve(PIECE_SIZE + PIECE_SIZE / 4); }

    std::string& text() { return text_; }
    // Writes what was gathered once it makes a piece.
    void pieceMayBeDone() {
        if (text_.size() >= PIECE_SIZE) flush();
    }
    void flush() {
        out_ << text_;
        text_.clear();
    }

  private:
    static constexpr size_t PIECE_SIZE = 16384;

    std::ostream& out_;
    std::string text_;
};

// Whether atoms of the predicate are shown: it is not internal, and either no filter
// is given, or its name without a leading "-" is in FilterNames, or its name has no
// leading "-" and is in PositiveFilterNames.
bool isPredicateShown(unsigned predicate);

// Appends the atom in the form of the answer-set output, without its last
// `trailing` arguments (such as a plan's time step).
void appendShownAtom(std::string& out, const ATOM& atom, unsigned trailing = 0);
