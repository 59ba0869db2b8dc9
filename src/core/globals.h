// The global program state: the tables, the program and ground-program containers,
// the interpretations, filters, heuristic lists, the parser's variable map and the
// phase timers. All are defined in globals.cpp, constructed in the order listed
// there before main runs, and live until process exit.
#pragma once

#include <array>
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/aggregate_atom.h"
#include "core/aggregate_function_table.h"
#include "core/aggregate_functions.h"
#include "core/aggregate_set.h"
#include "core/atom_set.h"
#include "core/constraint.h"
#include "core/cost.h"
#include "core/ground_atom.h"
#include "core/names_table.h"
#include "core/object_definition.h"
#include "core/predicate_names.h"
#include "core/rule.h"
#include "core/timer.h"

// Positions of the phase timers.
enum TimerIndex : unsigned {
    PARSING_TIMER = 0,
    BASIC_REWRITING_TIMER = 1,
    PROJECTION_REWRITING_TIMER = 2,
    SUBSUMPTION_TIMER = 3,
    INSTANTIATION_TIMER = 4,
    DEPGRAPH_TIMER = 5,        // inside instantiation
    POSTPROCESSING_TIMER = 6,  // inside instantiation
    CONSTRAINTS_TIMER = 7,     // inside instantiation
    CLAUSE_TIMER = 8,          // one clause under "-stats-grounding++"
    TOTAL_TIMER = 9            // the whole run
};

// Byte-wise order of names, for sets searched with plain strings.
using NameSet = std::set<std::string, std::less<>>;

extern std::array<TIMER, 10> Timers;
// SymbolicConstants, IntegerConstants: names_table.h; PredicateNames: predicate_names.h;
// AggregateSets: aggregate_set.h; AggregateFunctions: aggregate_function_table.h;
// GroundAtoms: ground_atom.h; CostLevelTable: cost.h.
extern std::vector<TRULE<ATOM, TLITERAL<ATOM>>> Rules;
extern std::vector<TCONSTRAINT<TLITERAL<ATOM>>> Constraints;
extern std::vector<TWEAKCONSTRAINT<TLITERAL<ATOM>>> WeakConstraints;
extern std::vector<TRULE<GATOM, TLITERAL<GATOM>>> GroundRules;
extern std::vector<TCONSTRAINT<TLITERAL<GATOM>>> GroundConstraints;
extern std::vector<TWEAKCONSTRAINT<TLITERAL<GATOM>>> GroundWeakConstraints;  // bodies not empty
extern std::vector<TWEAKCONSTRAINT<TLITERAL<GATOM>>>
    ViolatedWeakConstraints;            // bodies empty: violated always
extern INTERPRET GroundInterpretation;  // atoms derived true and atoms left undefined by grounding
extern VATOMSET EDB;                    // the input facts
extern std::vector<OID> Objects;        // object definitions; the driver adds "#defaultobject" first
extern NameSet FilterNames;             // "-filter="
extern NameSet PositiveFilterNames;     // "-pfilter="
extern std::vector<unsigned> HeuristicSequence;
extern std::vector<unsigned> ComplementaryHeuristicSequence;
extern std::vector<unsigned> CombineHeuristicSequence;
extern unsigned nextVariableNumber;                      // next number of the statement being read
extern std::map<std::string, unsigned> VariableNumbers;  // variable name -> number in that statement
extern std::set<unsigned> strongNegationPredicates;      // predicates of strongly negated atoms read
extern std::unordered_map<NAMES_ITEM, TERM, NAMES_ITEM_hasher, NAMES_ITEM_equal> NamedConstants;
