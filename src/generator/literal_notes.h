// LiteralNotes: which literals of ternary constraints have had their falsity
// propagated. Each literal has one byte that answers both questions a
// constraint asks of it: is it false (its own falsity noted) and is it true (its
// complement's falsity noted), so that a walk over a constraint's other literals
// reads one byte per literal. The two bytes of an atom lie side by side and are
// written together. Literals are numbered atom * 2, plus 1 when negative.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

class LiteralNotes {
  public:
    // The bits of a literal's byte. FALSE_NOTED is the sign bit: a byte read as
    // signed is negative when the literal is false, and 0 when it is open.
    static constexpr uint8_t FALSE_NOTED = 0x80;  // the literal's falsity has been propagated
    static constexpr uint8_t TRUE_NOTED = 0x01;   // its complement's falsity has

    // `atoms` atoms, none noted.
    void assign(size_t atoms) { words_.assign(atoms, 0); }
    bool empty() const { return words_.empty(); }

    // The bytes, by literal (read through unsigned char, which may alias the words).
    const uint8_t* bytes() const { return reinterpret_cast<const uint8_t*>(words_.data()); }
    uint8_t operator[](uint32_t literal) const { return bytes()[literal]; }

    // The falsity of `literal` has been propagated: false for it, true for its complement.
    void noteFalse(uint32_t literal) {
        words_[literal >> 1] |= literal & 1 ? NEGATIVE_FALSE : POSITIVE_FALSE;
    }
    // The atom's value is undone to undefined: neither literal is noted.
    void clearAtom(size_t atom) { words_[atom] = 0; }

  private:
    // An atom's word holds the byte of its positive literal first in memory.
    static constexpr bool LITTLE = std::endian::native == std::endian::little;
    // The word of an atom whose positive literal is false: the negative one true.
    static constexpr uint16_t POSITIVE_FALSE =
        LITTLE ? FALSE_NOTED | TRUE_NOTED << 8 : FALSE_NOTED << 8 | TRUE_NOTED;
    // The word of an atom whose negative literal is false: the positive one true.
    static constexpr uint16_t NEGATIVE_FALSE =
        LITTLE ? TRUE_NOTED | FALSE_NOTED << 8 : TRUE_NOTED << 8 | FALSE_NOTED;

    std::vector<uint16_t> words_;  // by atom
};
