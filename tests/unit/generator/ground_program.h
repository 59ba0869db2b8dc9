// Ground programs for the model generator's unit tests, written as text and built
// through the core API the way grounding leaves them. Atom names are propositional
// and get a per-program prefix, so that programs of different tests never share
// ground atoms in the global table.
//
//   a v b :- c, not d.          rule (an empty body: "a v b.")
//   :- a, not b.                constraint
//   :~ a, not b. [2:1]          weak constraint (weight 2, level 1)
//   #count[1,2]{1:a, 1:b}       aggregate atom in a body: kind, [L,U], value:atom elements
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/aggregate_atom.h"
#include "core/globals.h"
#include "core/option_cells.h"
#include "generator/model_generator.h"

namespace ground_test {

struct GroundProgram {
    std::vector<GroundRule> rules;
    std::vector<GroundConstraint> constraints;
    std::vector<GroundWeakConstraint> weakConstraints;
    std::vector<unsigned> atoms;  // ground atoms of the program (no aggregate atoms), first use first
    std::map<unsigned, std::string> names;  // atom -> name without prefix
    unsigned levels = 0;                    // highest weak-constraint level
    bool usesAggregates = false;
};

// Reads the text; atom names get `prefix` + "_" in front.
GroundProgram readGround(const std::string& prefix, const std::string& text);

// Search settings of one solve.
struct SolveOptions {
    unsigned flags = MODEL_CHECKS | UNFOUNDED_SETS | PROGRAM_IS_HCF;
    int heuristics = 1;      // "-OH"
    int negativePT = 1;      // "--negpts"
    int complementaryPT = 1; // "--complpt"
    unsigned ptCacheSize = 5;
    unsigned modelsLimit = 0;
    std::vector<unsigned> heuristic{0, 2, 4, 15, 37, 7, 8, 9, 10, 11};
};

// The answer sets in delivery order, each as "{a, b}" (atoms in index order), with
// " <cost per level>" appended when the program has weak constraints. With weak
// constraints only optimal models are listed (the driver's second run included).
std::vector<std::string> solve(GroundProgram& program, const SolveOptions& options = {});

// Runs the deterministic step only: "{...}" of the true atoms, or "Inconsistency!".
std::string deterministic(GroundProgram& program);

}  // namespace ground_test
