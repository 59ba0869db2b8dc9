/*
 * Interns functions by kind and set index, so equal ones share one object and its bounds.
 */
#include "core/aggregate_function_table.h"

unsigned AGGREGATE_FUNCTION_TABLE::intern(std::unique_ptr<AGGREGATEFUNCTION> function) {
    const AggregateKind kind = function->kind;
    const unsigned setIndex = function->setIndex;
    const uint32_t hash = uint32_t(hashFinish(hashStep(kind, setIndex)));
    // Different keys can share a hash, so the lambda compares both fields.
    auto [position, added] = index_.insert(hash, uint32_t(functions_.size()), [&](uint32_t p) {
        return functions_[p]->kind == kind && functions_[p]->setIndex == setIndex;
    });
    if (added) {
        functions_.push_back(std::move(function));
        ++aggregateFunctionCount;
    }
    return position;
}
