/*
 * Defines the option lists and name sets, all empty at start.
 */
#include "driver/option_lists.h"

std::vector<unsigned> HeuristicSequence;
std::vector<unsigned> ComplementaryHeuristicSequence;
std::vector<unsigned> CombineHeuristicSequence;
NameSet FilterNames;
NameSet PositiveFilterNames;
