// TPROGRAM: the rules of one component of a dependency graph, exit rules (none of
// their positive body literals lies in the component) before recursive rules, each
// group in the order of the rule vector the graph was built from. It refers to the
// graph's storage and to the caller's rules; neither is owned.
#pragma once

#include <cstddef>
#include <span>

#include "core/literal.h"
#include "core/rule.h"

template <class T>
class TPROGRAM {
  public:
    using RULE = TRULE<T, TLITERAL<T>>;
    using RULES = std::span<const RULE* const>;

    TPROGRAM() = default;
    TPROGRAM(RULES rules, size_t split) : rules_(rules), split_(split) {}

    RULES exitRules() const { return rules_.first(split_); }
    RULES recursiveRules() const { return rules_.subspan(split_); }
    // Exit rules, then recursive rules.
    RULES rules() const { return rules_; }
    // Position of the first recursive rule.
    size_t split() const { return split_; }
    size_t size() const { return rules_.size(); }
    auto begin() const { return rules_.begin(); }
    auto end() const { return rules_.end(); }

  private:
    RULES rules_;       // the component's rules: exit rules, then recursive rules
    size_t split_ = 0;  // number of exit rules
};
