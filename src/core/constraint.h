// TCONSTRAINT (a body that must not hold) and TWEAKCONSTRAINT (a body whose
// violation costs a weight at a level); over ATOM literals for the program, over
// GATOM literals for the ground program.
#pragma once

#include <iosfwd>

#include "core/conjunction.h"
#include "core/ground_atom.h"
#include "core/literal.h"
#include "core/term.h"

// Words a constraint carries after its body.
template <class L>
struct ConstraintExtras {
    int fromQuery = 0;  // 1 for a constraint made from a query (or by the diagnosis front-end)
};

// Search state of a ground constraint, owned by the model generator; 0 when made.
template <>
struct ConstraintExtras<TLITERAL<GATOM>> {
    unsigned satisfied = 0;          // 1 when some literal is false
    unsigned undefinedPositive = 0;  // positive literals whose atom is undefined
    unsigned undefinedNegative = 0;  // negative literals whose atom is undefined
};

template <class L>
class TCONSTRAINT : public TCONJUNCTION<L>, public ConstraintExtras<L> {
  public:
    TCONSTRAINT() = default;
    explicit TCONSTRAINT(const TCONJUNCTION<L>& body) : TCONJUNCTION<L>(body) {}
    explicit TCONSTRAINT(TCONJUNCTION<L>&& body) : TCONJUNCTION<L>(std::move(body)) {}

    const TCONJUNCTION<L>& getBody() const { return *this; }
    TCONJUNCTION<L>& getBody() { return *this; }
};

// Writes "[weight:level]" with the weight in thousandths (see text_forms.h).
void printWeightAndLevel(std::ostream& out, const TERM& weight, const TERM& level);

template <class L>
class TWEAKCONSTRAINT : public TCONSTRAINT<L> {
  public:
    TERM weight;  // integer in thousandths (2.5 is 2500), or a variable before grounding
    TERM level;   // integer, unscaled (1 is the lowest), or a variable before grounding

    TWEAKCONSTRAINT() = default;
    TWEAKCONSTRAINT(const TCONJUNCTION<L>& body, TERM w, TERM l)
        : TCONSTRAINT<L>(body), weight(w), level(l) {}
    TWEAKCONSTRAINT(TCONJUNCTION<L>&& body, TERM w, TERM l)
        : TCONSTRAINT<L>(std::move(body)), weight(w), level(l) {}

    void printWeights(std::ostream& out) const { printWeightAndLevel(out, weight, level); }
};
