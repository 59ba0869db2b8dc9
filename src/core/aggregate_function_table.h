// The global table of ground aggregate functions. Two functions are the same entry
// when they have the same kind and the same ground-set index. The model generator
// updates the bounds of the stored functions in place.
#pragma once

#include <memory>
#include <vector>

#include "core/aggregate_function.h"
#include "core/intern_index.h"

class AGGREGATE_FUNCTION_TABLE {
  public:
    // The index of the function of the same kind over the same set; a new function
    // is taken over under the next index (and aggregateFunctionCount grows).
    unsigned intern(std::unique_ptr<AGGREGATEFUNCTION> function);

    AGGREGATEFUNCTION& operator[](unsigned index) const { return *functions_[index]; }
    unsigned size() const { return unsigned(functions_.size()); }

  private:
    std::vector<std::unique_ptr<AGGREGATEFUNCTION>> functions_;  // by function index
    InternIndex index_;                                          // (kind, set index) -> function index
};

extern AGGREGATE_FUNCTION_TABLE AggregateFunctions;
extern unsigned aggregateFunctionCount;  // number of functions interned
