// The rules a check walks: all ground rules (a vector of rules) or the rules of
// one component (a TPROGRAM of rule pointers). The checker's passes are written
// once for both through ruleOf.
#pragma once

#include <vector>

#include "core/rule.h"
#include "depgraph/tprogram.h"

using GroundRule = TRULE<GATOM, TLITERAL<GATOM>>;
using GroundRules = std::vector<GroundRule>;
using ComponentRules = TPROGRAM<GATOM>;

inline const GroundRule& ruleOf(const GroundRule& rule) { return rule; }
inline const GroundRule& ruleOf(const GroundRule* rule) { return *rule; }
