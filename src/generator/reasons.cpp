// Heights of the reasons of rule and constraint derivations and conflicts.
#include "generator/reasons.h"

#include <cstdlib>

#include "generator/model_generator.h"

bool backjumpingEnabled() {
    const char* off = std::getenv("QUOLM_NO_BACKJUMP");
    return off == nullptr || *off == '\0';
}

unsigned MODEL_GENERATOR::ruleHeight(uint32_t r, const GINTERPRET& I) const {
    return std::min(heights.highest(ruleTable.head(r), ruleTable.bodyEnd(r), I.values.data()), level);
}

unsigned MODEL_GENERATOR::constraintHeight(const ConstraintTable& table, uint32_t k, const GINTERPRET& I) const {
    // A weak constraint prunes by the cost, which depends on every choice made.
    if (&table != &constraintTable) return level;
    return std::min(heights.highest(table.begin(k), table.end(k), I.values.data()), level);
}

void MODEL_GENERATOR::noteConflictHeight(unsigned height) { notedConflictHeight = height; }

unsigned MODEL_GENERATOR::takeConflictHeight() {
    const unsigned height = std::min(notedConflictHeight, level);
    notedConflictHeight = NO_CONFLICT_HEIGHT;
    return height;
}

unsigned MODEL_GENERATOR::unsupportedHeight(unsigned a, uint32_t except, const GINTERPRET& I) const {
    const TruthValue* values = I.values.data();
    unsigned height = 0;
    for (uint32_t r : headOccurrences[a]) {
        if (r == except) continue;
        // A rule cannot support a once a positive body atom is false, a negative
        // body atom true or must-be-true, or another head atom true.
        unsigned lowest = NO_CONFLICT_HEIGHT;
        for (const uint32_t* h = ruleTable.head(r); h != ruleTable.headEnd(r); ++h) {
            if (*h != a && isTrue(values[*h])) lowest = std::min(lowest, heights.of(*h));
        }
        for (const uint32_t* b = ruleTable.headEnd(r); b != ruleTable.positiveEnd(r); ++b) {
            if (values[*b] == FALSE) lowest = std::min(lowest, heights.of(*b));
        }
        for (const uint32_t* b = ruleTable.positiveEnd(r); b != ruleTable.bodyEnd(r); ++b) {
            if (isTrue(values[*b]) || values[*b] == MUST_BE_TRUE) lowest = std::min(lowest, heights.of(*b));
        }
        if (lowest == NO_CONFLICT_HEIGHT) return level;  // not blocked by its literals
        height = std::max(height, lowest);
    }
    return std::min(height, level);
}
