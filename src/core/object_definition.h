// OID: the record of one object definition (name : parents { facts and rules }),
// made by the parser and compiled away by the objects front-end.
#pragma once

#include <optional>
#include <set>
#include <vector>

#include "core/atom.h"
#include "core/atom_set.h"
#include "core/rule.h"
#include "core/term.h"

struct OID {
    TERM id;                                         // the object's name as a symbolic constant
    std::optional<std::vector<unsigned>> parents;    // parent object indices as written; none without ":"
    VATOMSET facts;                                  // the object's facts
    std::vector<TRULE<ATOM, TLITERAL<ATOM>>> rules;  // the object's rules
    std::set<ATOM> overridden;                       // atoms defined here that a descendant overrides
};
