// The lists and name sets that options fill and later stages read.
// NOTE: these belong with the program's global objects in core; they live here
// until the two are merged.
#pragma once

#include <cstring>
#include <set>
#include <vector>

// Plain byte-wise order of C strings.
struct string_less {
    bool operator()(const char* a, const char* b) const { return std::strcmp(a, b) < 0; }
};

using NameSet = std::set<const char*, string_less>;

extern std::vector<unsigned> HeuristicSequence;               // "--heuristic=": the generator's comparisons
extern std::vector<unsigned> ComplementaryHeuristicSequence;  // "--cheuristic=": the checker's generator
extern std::vector<unsigned> CombineHeuristicSequence;        // "--combineheuristic=": one per comparison
extern NameSet FilterNames;                                   // "-filter=": predicates printed
extern NameSet PositiveFilterNames;                           // "-pfilter=": predicates printed when positive
