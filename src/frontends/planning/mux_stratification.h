// Secure checks assume a mux-stratified domain: within each transition, every
// choice of rules whose bodies never hold together (they contradict each other on
// a fluent of the state before) gives a stratified program.
#pragma once

#include <vector>

#include "core/rule.h"

using GroundRule = TRULE<GATOM, TLITERAL<GATOM>>;

// Whether the dependency graph of the rules (negative and disjunctive edges
// included) has no negative edge inside a component.
bool isStratified(const std::vector<GroundRule>& rules);

// Whether every conflict-free selection of the rules of one transition (the rules
// with a body whose first head atom is a fluent at step + 1) is stratified.
bool isMuxStratified(const std::vector<const GroundRule*>& stepRules, int step);
