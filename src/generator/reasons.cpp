// Heights of the reasons of derivations and conflicts by rules, constraints and
// support (reasons.h).
#include "generator/reasons.h"

#include <cstdlib>

#include "generator/model_generator.h"

bool backjumpingEnabled() {
    const char* off = std::getenv("QUOLM_NO_BACKJUMP");
    return off == nullptr || *off == '\0';
}

Height MODEL_GENERATOR::ruleHeight(uint32_t r, const GINTERPRET& I) const {
    return heights.highest(ruleTable.head(r), ruleTable.bodyEnd(r), I.values.data()).within(level);
}

Height MODEL_GENERATOR::constraintHeight(const ConstraintTable& table, uint32_t k, const GINTERPRET& I) const {
    // A weak constraint prunes by the cost, which depends on every choice made.
    if (&table != &constraintTable) return Height::upTo(level);
    return heights.highest(table.begin(k), table.end(k), I.values.data()).within(level);
}

void MODEL_GENERATOR::noteConflictHeight(Height height) {
    notedConflictHeight = height;
    conflictHeightNoted = true;
}

Height MODEL_GENERATOR::takeConflictHeight() {
    const Height height = conflictHeightNoted ? notedConflictHeight.within(level) : Height::upTo(level);
    conflictHeightNoted = false;
    return height;
}

Height MODEL_GENERATOR::unsupportedHeight(unsigned a, uint32_t except, const GINTERPRET& I) const {
    const TruthValue* values = I.values.data();
    Height height;
    for (uint32_t r : headOccurrences[a]) {
        if (r == except) continue;
        // A rule cannot support a once a positive body atom is false, a negative
        // body atom true or must-be-true, or another head atom true; the lowest
        // such literal is its reason.
        bool blocked = false;
        Height lowest;
        auto consider = [&](unsigned atom) {
            const Height h = heights.of(atom);
            if (!blocked || h.deepest < lowest.deepest) lowest = h;
            blocked = true;
        };
        for (const uint32_t* h = ruleTable.head(r); h != ruleTable.headEnd(r); ++h) {
            if (*h != a && isTrue(values[*h])) consider(*h);
        }
        for (const uint32_t* b = ruleTable.headEnd(r); b != ruleTable.positiveEnd(r); ++b) {
            if (values[*b] == FALSE) consider(*b);
        }
        for (const uint32_t* b = ruleTable.positiveEnd(r); b != ruleTable.bodyEnd(r); ++b) {
            if (isTrue(values[*b]) || values[*b] == MUST_BE_TRUE) consider(*b);
        }
        if (!blocked) return Height::upTo(level);
        height = height.join(lowest);
    }
    return height.within(level);
}
