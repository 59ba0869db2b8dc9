// The subset-minimality check of "-FDmin" and "-FRmin", inside the program itself.
//
// For every hypothesis index j from 1 to n the theory is copied once: every atom
// that can depend on the hypotheses is replaced by its copy atom, named "=" and
// the predicate's name, with j as an extra last argument. In copy j exactly the
// chosen hypotheses other than j are assumed (_sol1(i, j)); _notobs(j) holds when
// that smaller set is no diagnosis. The chain
//   _isntsol(0).   _isntsol(j) :- _isntsol(j-1), j unchosen or _notobs(j).
// must reach n, so an answer set survives exactly when no single chosen
// hypothesis can be dropped. Every minimal diagnosis survives; a non-minimal one
// can survive too unless the theory is of the kind minimality_exactness.h
// describes, but then some minimal diagnosis inside it survives as well.
#pragma once

#include <vector>

#include "frontends/diagnosis/diagnosis.h"
#include "frontends/diagnosis/generated_program.h"

// How much of the rules and constraints is the theory's own: the copies take the
// first `rules` rules and the first `constraints` constraints.
struct TheoryExtent {
    size_t rules;
    size_t constraints;
};

// Appends the copies, the chain and the constraint ":- not _isntsol(n).".
// `reiter` selects how copy j fails: for Reiter-style diagnosis a negative
// observation or an abnormality not assumed in copy j, for abductive diagnosis a
// positive observation not derived; in both kinds a theory constraint violated in copy j.
void addMinimalityCheck(DiagnosisRules& rules, DiagnosisConstraints& constraints, const TheoryExtent& theory,
                        const std::vector<WEIGHTEDATOM>& hypotheses, const std::vector<NonGroundLiteral>& observations,
                        bool reiter);
