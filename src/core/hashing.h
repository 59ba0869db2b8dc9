// Hash mixing shared by every interning table and hash-keyed container of the core.
// Bucket order never reaches any output, so the only requirement is good spread:
// values are folded in with a multiply-rotate step and finished with an avalanche.
#pragma once

#include <bit>
#include <cstdint>
#include <string_view>

// Folds one value into a running hash.
inline constexpr uint64_t hashStep(uint64_t hash, uint64_t value) {
    return (std::rotl(hash, 5) ^ value) * 0x9E3779B97F4A7C15ull;
}

// Spreads every input bit over the low bits that pick a bucket.
inline constexpr uint64_t hashFinish(uint64_t hash) {
    hash ^= hash >> 33;
    hash *= 0xFF51AFD7ED558CCDull;
    hash ^= hash >> 33;
    hash *= 0xC4CEB9FE1A85EC53ull;
    hash ^= hash >> 33;
    return hash;
}

inline uint64_t hashBytes(std::string_view bytes) {
    uint64_t hash = bytes.size();
    for (unsigned char c : bytes) hash = hashStep(hash, c);
    return hashFinish(hash);
}
