// Object definitions at parse time (name : parents { facts and rules }): one OID
// record per definition in `Objects`, which the objects front-end compiles away.
// Object 0 is "#defaultobject", the ordinary program: its facts are `EDB` and its
// rules `Rules` (its own OID containers stay empty).
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "core/atom_set.h"
#include "core/globals.h"
#include "core/object_definition.h"
#include "input/program_types.h"

// The fact set and the rule vector of object `index`.
VATOMSET& objectFacts(unsigned index);
std::vector<NonGroundRule>& objectRules(unsigned index);

// Appends object 0, "#defaultobject"; the driver does this before any input is read.
void createDefaultObject();

// Appends the record of a definition whose "{" is about to be read and makes it
// the current object (`currentObject`), which receives what addRule stores.
void openObject(std::string_view name, std::optional<std::vector<unsigned>> parents);

// Appends the index of the first object called `name`; an unknown name is reported.
void addParentObject(std::vector<unsigned>& parents, std::string_view name);

// The ancestors of an object with these parents, each once, nearest first along
// each path (depth first in the order the parents are written).
std::vector<unsigned> ancestorsOf(const std::optional<std::vector<unsigned>>& parents);

// A child defines the complement of `atom`: in every ancestor (through `parents`)
// each fact and rule head atom that shares a ground instance with `atom` goes
// into the ancestor's overridden set. Whether the child really overrides an
// instance is decided per ground instance by the compiled program.
void markInheritedDefinitions(const ATOM& atom, const std::optional<std::vector<unsigned>>& parents);
