// Every global object of the core, defined in one translation unit so that they
// are constructed in this order before main and destroyed in reverse at exit.
#include "core/globals.h"

std::array<TIMER, 10> Timers;
NAMESTABLE<NAMES_ITEM> SymbolicConstants;
INTEGER_TABLE IntegerConstants;
PREDICATE_NAMES PredicateNames;
AGGREGATE_SET_TABLE AggregateSets;
AGGREGATE_FUNCTION_TABLE AggregateFunctions;
unsigned aggregateFunctionCount = 0;
COST_LEVELS CostLevelTable;
GROUND_ATOM_TABLE GroundAtoms;
std::vector<TRULE<ATOM, TLITERAL<ATOM>>> Rules;
std::vector<TCONSTRAINT<TLITERAL<ATOM>>> Constraints;
std::vector<TWEAKCONSTRAINT<TLITERAL<ATOM>>> WeakConstraints;
std::vector<TRULE<GATOM, TLITERAL<GATOM>>> GroundRules;
std::vector<TCONSTRAINT<TLITERAL<GATOM>>> GroundConstraints;
std::vector<TWEAKCONSTRAINT<TLITERAL<GATOM>>> GroundWeakConstraints;
std::vector<TWEAKCONSTRAINT<TLITERAL<GATOM>>> ViolatedWeakConstraints;
INTERPRET GroundInterpretation;
VATOMSET EDB;
std::vector<OID> Objects;
NameSet FilterNames;
NameSet PositiveFilterNames;
std::vector<unsigned> HeuristicSequence;
std::vector<unsigned> ComplementaryHeuristicSequence;
std::vector<unsigned> CombineHeuristicSequence;
unsigned nextVariableNumber = 0;
std::map<std::string, unsigned> VariableNumbers;
std::set<unsigned> strongNegationPredicates;
std::unordered_map<NAMES_ITEM, TERM, NAMES_ITEM_hasher, NAMES_ITEM_equal> NamedConstants;
