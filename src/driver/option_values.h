// Readers of option values: bounded numbers, number lists, name lists and check
// methods. Refused values are reported on standard error and leave the target as it was.
#pragma once

#include <cstddef>
#include <vector>

#include "core/globals.h"

// When `arg` begins with `prefix` (which includes its "="), stores the signed decimal
// number after it in *cell if it fills the rest and lies in [low, high], or warns.
// Result 0 when `arg` does not begin with `prefix`, else 1. An empty rest reads as 0.
int parseIntOption(const char* prefix, const char* arg, int* cell, int low, int high);
int parseUnsignedOption(const char* prefix, const char* arg, unsigned* cell, int low, int high);

// The number at the start of `text` as the C library's unsigned conversion reads it:
// leading blanks and a sign are accepted ("-n" is the unsigned negation of n), the
// digits end it, a value beyond the unsigned range saturates; 0 when no digits follow.
unsigned unsignedNumber(const char* text);

// Appends the comma-separated numbers of "-costbound=" (an "_" is the largest unsigned
// value: no bound at that level) to `values`, warning about malformed text.
void parseCostBoundSpec(const char* text, std::vector<unsigned>& values);

// Appends the comma-separated numbers of `text`, after its first `skip` characters, to
// `list`, warning about malformed text.
void parseHeuristicSpec(const char* text, std::size_t skip, std::vector<unsigned>& list);

// Inserts every comma-separated name of `text` into `names` (two adjacent commas give
// the empty name, a trailing comma none). The last name points into `text`, which
// must live as long as the set; the others are owned copies.
void addNamesToSet(const char* text, NameSet& names);

// Reads a secure-check method "1" or "2" into *cell as 0 or 1; anything else leaves
// *cell as it was and prints `refusal`.
void parseCheckMethod(const char* text, int* cell, const char* refusal);

// True when both are given and `text` ends with `suffix` (byte-wise).
bool endsWith(const char* text, const char* suffix);
