/*
 * Registers predicates in vectors that grow in step with the name table, so an index minus the
 * first index reaches a predicate's arity, type and internal flag.
 */
#include "core/predicate_names.h"

#include <algorithm>
#include <numeric>

namespace {

// Generated names are hidden from output: those beginning with "aux#", "#", "__"
// or a double quote followed by "_". Built-ins are registered as such and never hidden.
bool isInternalName(std::string_view name) {
    return name.starts_with("aux#") || name.starts_with("#") || name.starts_with("__") ||
           name.starts_with("\"_");
}

}  // namespace

std::pair<unsigned, bool> PREDICATE_NAMES::add(std::string_view name, unsigned arity, TYPE type) {
    auto [index, added] = names_.internNew(name);
    if (added) {
        arities_.push_back(arity);
        types_.push_back(type);
        internal_.push_back(type != BUILTIN_PREDICATE && isInternalName(name));
        return {index, true};
    }
    const unsigned position = index - names_.firstIndex();
    if (arities_[position] != arity) return {index, false};
    // A caller passing UNCLASSIFIED accepts whatever type is recorded. For example, p first added
    // as UNCLASSIFIED and then as IDB_PREDICATE becomes IDB_PREDICATE; adding it later as
    // EDB_PREDICATE yields false and changes nothing.
    if (type == UNCLASSIFIED || types_[position] == type) return {index, true};
    if (types_[position] != UNCLASSIFIED) return {index, false};
    types_[position] = type;
    return {index, true};
}

std::vector<unsigned> PREDICATE_NAMES::indicesInNameOrder() const {
    std::vector<unsigned> indices(size());
    // Counting starts at the first index because getItem takes table indices, not vector
    // positions.
    std::iota(indices.begin(), indices.end(), firstIndex());
    std::sort(indices.begin(), indices.end(),
              [this](unsigned a, unsigned b) { return getItem(a).view() < getItem(b).view(); });
    return indices;
}

std::string complementName(std::string_view name) {
    return name.starts_with("-") ? std::string(name.substr(1)) : "-" + std::string(name);
}
