// A body as the parser reads it: literals are added in the order written, and a
// literal equal to one already there (same sign, equal atom) is dropped.
#pragma once

#include <cstdint>
#include <unordered_set>

#include "core/atom.h"
#include "core/hashing.h"
#include "input/program_types.h"

class ParsedBody {
  public:
    void add(NonGroundLiteral&& literal) {
        if (literals.size() < kScanLimit) {
            literals.addUnique(literal);
            return;
        }
        // Past a few literals a scan per literal would make long bodies quadratic:
        // only a literal whose hash was seen before is compared with the others.
        if (hashes_.empty()) {
            for (const NonGroundLiteral& earlier : literals) hashes_.insert(hashOf(earlier));
        }
        if (hashes_.insert(hashOf(literal)).second)
            literals.add(std::move(literal));
        else
            literals.addUnique(literal);
    }

    NonGroundBody literals;  // the body read so far

  private:
    static constexpr size_t kScanLimit = 16;
    static uint64_t hashOf(const NonGroundLiteral& literal) {
        return hashStep(atomHashValue(literal.atom), literal.negative);
    }

    std::unordered_set<uint64_t> hashes_;  // of every literal, once the body is long
};
