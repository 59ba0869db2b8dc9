// The ground program as the search walks it: every rule and constraint as a run
// of ground-atom indices in one pool, with its propagation counters in a compact
// record indexed by its position in the ground-program vector. Built once per
// generator from the global ground rules and constraints, which stay unchanged.
#pragma once

#include <cstdint>
#include <vector>

// Counters of one ground rule (all 32-bit, so no count wraps).
struct RuleState {
    uint32_t satisfied;              // bit 1: the body is false; bit 2: a head atom is true
    uint32_t undefinedHead;          // head atoms UNDEFINED or MUST_BE_TRUE
    uint32_t undefinedPositiveBody;  // positive body atoms not yet true (UNDEFINED or MUST_BE_TRUE)
    uint32_t undefinedNegativeBody;  // negative body literals whose atom is UNDEFINED
    uint32_t mbtHead;                // head atoms MUST_BE_TRUE
    uint32_t mbtPositiveBody;        // positive body atoms MUST_BE_TRUE
    uint32_t singleTrueHead;         // 1 + head position of the only true head atom, else 0
    uint32_t hcf;                    // 0 when a head atom lies in a cyclic component with a head cycle
};
static_assert(sizeof(RuleState) == 32, "two rule records per cache line");

// Where a rule's atoms lie in the pool: head, positive body, negative body.
struct RuleShape {
    uint32_t begin;        // first head atom
    uint32_t headEnd;      // first positive body atom
    uint32_t positiveEnd;  // first negative body atom
    uint32_t end;          // past the last body atom
};

struct RuleTable {
    std::vector<RuleState> state;       // by rule
    std::vector<RuleShape> shape;       // by rule
    std::vector<uint32_t> atoms;        // the pool
    std::vector<char> hasBody;          // by rule: the rule has a body (possibly all literals dropped)

    const uint32_t* head(uint32_t r) const { return atoms.data() + shape[r].begin; }
    const uint32_t* headEnd(uint32_t r) const { return atoms.data() + shape[r].headEnd; }
    const uint32_t* positiveEnd(uint32_t r) const { return atoms.data() + shape[r].positiveEnd; }
    const uint32_t* bodyEnd(uint32_t r) const { return atoms.data() + shape[r].end; }
    uint32_t headSize(uint32_t r) const { return shape[r].headEnd - shape[r].begin; }
};

// Open literals of one ground constraint or weak constraint.
struct ConstraintCounts {
    uint32_t undefinedPositive;  // positive literals whose atom is UNDEFINED
    uint32_t undefinedNegative;  // negative literals whose atom is UNDEFINED

    uint32_t open() const { return undefinedPositive + undefinedNegative; }
};

// Where a constraint's atoms lie in the pool: positive literals, then negative ones.
struct ConstraintShape {
    uint32_t begin;        // first positive literal's atom
    uint32_t positiveEnd;  // first negative literal's atom
    uint32_t end;          // past the last one
};

// One occurrence of an atom in a ground constraint. A binary constraint (two
// literals over two different atoms) carries its other literal, a ternary one
// (three literals over three different atoms) where its other two lie: propagation
// looks at those literals alone and keeps no satisfied mark or count for the
// constraint. Literals are numbered atom * 2, plus 1 when negative, below TERNARY.
struct ConstraintOccurrence {
    static constexpr uint32_t TERNARY = uint32_t(1) << 31;  // flag of a ternary constraint's partner
    static constexpr uint32_t NOT_BINARY = UINT32_MAX;      // a wider constraint

    uint32_t constraint;  // index into the constraint table
    // binary: the other literal; ternary: TERNARY | position of the other two
    // literals among the ternary partners; else NOT_BINARY
    uint32_t partner;

    bool binary() const { return partner < TERNARY; }
    bool ternary() const { return partner != NOT_BINARY && !binary(); }
    uint32_t ternaryPosition() const { return partner & ~TERNARY; }
    unsigned partnerAtom() const { return partner >> 1; }
    bool partnerNegative() const { return partner & 1; }
};

// The other two literals of a ternary constraint.
struct LiteralPair {
    uint32_t first;
    uint32_t second;
};

// The satisfied marks are kept apart from the counts: most visits only test them.
// A binary or ternary constraint's mark and counts keep their initial values.
struct ConstraintTable {
    std::vector<uint32_t> satisfied;     // by constraint: 1 when some literal is false
    std::vector<ConstraintCounts> counts;  // by constraint, read while it is unsatisfied
    std::vector<ConstraintShape> shape;  // by constraint
    std::vector<uint32_t> atoms;         // the pool

    const uint32_t* begin(uint32_t k) const { return atoms.data() + shape[k].begin; }
    const uint32_t* positiveEnd(uint32_t k) const { return atoms.data() + shape[k].positiveEnd; }
    const uint32_t* end(uint32_t k) const { return atoms.data() + shape[k].end; }
};
