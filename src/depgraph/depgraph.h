// The dependency graph of a program: over predicates (ATOM) or over ground atoms (GATOM).
#pragma once

#include <vector>

#include "core/constraint.h"
#include "core/rule.h"

template <class T>
class DEPGRAPH {
  public:
    using RULES = std::vector<TRULE<T, TLITERAL<T>>>;
    using CONSTRAINTS = std::vector<TCONSTRAINT<TLITERAL<T>>>;

    DEPGRAPH(const RULES& rules, const CONSTRAINTS& constraints, unsigned long flags);
    ~DEPGRAPH();
    DEPGRAPH(const DEPGRAPH&) = delete;
    DEPGRAPH& operator=(const DEPGRAPH&) = delete;

    // Whether no component is both cyclic and disjunctive.
    bool isHCF();
};

// The report of "--depgraph" on standard output.
void testDEPGRAPH(const std::vector<TRULE<ATOM, TLITERAL<ATOM>>>& rules,
                  const std::vector<TCONSTRAINT<TLITERAL<ATOM>>>& constraints,
                  const std::vector<TRULE<GATOM, TLITERAL<GATOM>>>& groundRules,
                  const std::vector<TCONSTRAINT<TLITERAL<GATOM>>>& groundConstraints);
