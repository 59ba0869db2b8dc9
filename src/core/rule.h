// TRULE: a rule, a head (disjunction) and an optional body (conjunction); over ATOM
// for the program, over GATOM for the ground program, where it also carries the
// counters the model generator keeps for it.
#pragma once

#include <memory>
#include <type_traits>
#include <utility>

#include "core/conjunction.h"
#include "core/disjunction.h"
#include "core/duplicate_filter.h"
#include "core/ground_atom.h"
#include "core/literal.h"

// Words a rule carries besides head and body: none for non-ground rules.
template <class T>
struct RuleSearchState {
    void resetOnCopy() {}
};

// Search state of a ground rule. A new ground rule has every counter 0 and `hcf` 1.
template <>
struct RuleSearchState<GATOM> {
    unsigned gusBodyCount = 0;   // positive body atoms in the checked component still without support
    int gusSupporting = 0;       // 1 while the rule waits on gusBodyCount as a possible support
    unsigned hcf = 1;            // cleared when the head lies in a component that is not head-cycle-free
    unsigned satisfied = 0;      // bit 1: body false; bit 2: some head atom true
    unsigned undefinedHead = 0;  // head atoms neither true nor false
    unsigned undefinedPositiveBody = 0;  // positive body literals whose atom is not yet true
    unsigned undefinedNegativeBody = 0;  // negative body literals whose atom is undefined
    unsigned mbtHead = 0;                // head atoms that are must-be-true
    unsigned mbtPositiveBody = 0;        // positive body literals whose atom is must-be-true
    unsigned singleTrueHead = 0;         // 1 + head position of the only true head atom, else 0

    // A copied ground rule enters a new ground program.
    void resetOnCopy() {
        gusSupporting = 0;
        hcf = 1;
    }
};

static_assert(sizeof(TLITERAL<GATOM>) == 8, "a ground literal is an index and a flag");

// Duplicate tests for building ground heads and bodies.
using GroundHeadFilter = DuplicateFilter<GATOM, GATOM_hasher>;
using GroundBodyFilter = DuplicateFilter<TLITERAL<GATOM>, TLITERAL_hasher<GATOM_hasher>>;

template <class T, class L = TLITERAL<T>>
class TRULE : public RuleSearchState<T> {
  public:
    std::unique_ptr<TDISJUNCTION<T>> head;  // null: no head (never null for a ground rule)
    std::unique_ptr<TCONJUNCTION<L>> body;  // null: no body

    TRULE() { init(nullptr, nullptr); }
    // Deep copies of the given head and body (null stays null).
    TRULE(const TDISJUNCTION<T>* h, const TCONJUNCTION<L>* b) { init(h, b); }
    // Takes over a head and a body (null for none).
    TRULE(TDISJUNCTION<T>&& h, std::unique_ptr<TCONJUNCTION<L>> b)
        : head(std::make_unique<TDISJUNCTION<T>>(std::move(h))), body(std::move(b)) {}

    TRULE(const TRULE& other) : RuleSearchState<T>(other) {
        init(other.head.get(), other.body.get());
        this->resetOnCopy();
    }
    TRULE(TRULE&&) noexcept = default;
    TRULE& operator=(const TRULE& other) {
        if (this != &other) {
            RuleSearchState<T>::operator=(other);
            init(other.head.get(), other.body.get());
            this->resetOnCopy();
        }
        return *this;
    }
    TRULE& operator=(TRULE&&) noexcept = default;

    // Sets head and body to deep copies of the given ones (null stays null, except
    // that a ground rule always gets a head, empty when none is given).
    void init(const TDISJUNCTION<T>* h, const TCONJUNCTION<L>* b) {
        if (h)
            head = std::make_unique<TDISJUNCTION<T>>(*h);
        else if constexpr (std::is_same_v<T, GATOM>)
            head = std::make_unique<TDISJUNCTION<T>>();
        else
            head.reset();
        body = b ? std::make_unique<TCONJUNCTION<L>>(*b) : nullptr;
    }

    bool hasHead() const { return head != nullptr; }
    bool hasBody() const { return body != nullptr; }
};
