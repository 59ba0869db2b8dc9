// PredicateAtoms: every ground atom the grounder knows of one predicate, each once,
// with the sources it belongs to as flags, and the ordered candidate lists the join
// reads from each source.
//
// An atom is a tuple number; its arguments live in one flat array. The sources are
//   EDB              the input facts (predicates defined by facts only)
//   committed true / committed undefined   (GroundInterpretation once exported)
//   delta true / delta undefined           (derived in the previous iteration)
//   next true / next undefined             (derived in the current iteration)
// A source is read in ascending atom order, restricted to the atoms that agree with
// the bound arguments of a literal. For that every source keeps an append log, and
// every (source, bound positions) pair that a literal asks for gets an index from
// the bound values to a bucket of atoms. Buckets are brought into atom order lazily:
// a commit appends a sorted run to the log, an index takes the new entries into its
// buckets when it is next used, and a bucket merges its unsorted tail when it is
// next read. So a recursive predicate's indexes grow with the atoms committed,
// never rebuilt per iteration, and a bucket costs work only when it is read.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/intern_index.h"
#include "core/term.h"
#include "grounding/tuple_order.h"

// Membership of an atom in the sources; an atom may be in several at once (say
// committed undefined and delta true, until the commit settles it).
enum AtomFlag : uint8_t {
    IN_EDB = 1,
    COMMITTED_TRUE = 2,
    COMMITTED_UNDEFINED = 4,
    DELTA_TRUE = 8,
    DELTA_UNDEFINED = 16,
    NEXT_TRUE = 32,
    NEXT_UNDEFINED = 64
};

// The sources a literal is matched against, in the numbering the join's stages use.
enum Source : uint8_t {
    SOURCE_COMMITTED_TRUE = 0,
    SOURCE_COMMITTED_UNDEFINED = 1,
    SOURCE_DELTA_TRUE = 2,
    SOURCE_DELTA_UNDEFINED = 3,
    SOURCE_EDB = 4,
    SOURCE_COUNT = 5
};

// The flag an atom of a source carries while it belongs to the source.
inline constexpr uint8_t sourceFlag(Source s) {
    constexpr uint8_t flags[SOURCE_COUNT] = {COMMITTED_TRUE, COMMITTED_UNDEFINED, DELTA_TRUE, DELTA_UNDEFINED,
                                             IN_EDB};
    return flags[s];
}

// A contiguous run of atom numbers.
struct AtomRange {
    const uint32_t* begin = nullptr;
    const uint32_t* end = nullptr;
    bool empty() const { return begin == end; }
};

class PredicateAtoms {
  public:
    static constexpr uint32_t NONE = UINT32_MAX;

    explicit PredicateAtoms(unsigned arity) : arity_(arity) {}

    unsigned arity() const { return arity_; }
    uint32_t size() const { return uint32_t(flags_.size()); }
    const TERM* args(uint32_t atom) const {
        return blocks_[atom >> BLOCK_BITS].get() + size_t(atom & (BLOCK_ATOMS - 1)) * arity_;
    }
    uint8_t flags(uint32_t atom) const { return flags_[atom]; }

    // The number of the atom with these arguments (hash from hashTuple), or NONE.
    uint32_t find(const TERM* args, uint64_t hash) const;
    // The same, adding the atom without any source when it is new.
    uint32_t findOrAdd(const TERM* args, uint64_t hash);

    // Source changes. The atom must not be in the target source yet.
    void addToEdb(uint32_t atom);
    void addToNextTrue(uint32_t atom);  // also leaves next undefined
    void addToNextUndefined(uint32_t atom);
    // Next becomes the delta (sorted); the old delta must have been committed.
    // Returns the number of atoms of the new delta.
    uint32_t nextToDelta();
    // Delta atoms join the committed sources (true ones leave committed undefined).
    void commitDelta();
    // Committed undefined becomes exactly the given atoms.
    void replaceCommittedUndefined(std::vector<uint32_t> atoms);
    // Every atom of the next and delta sources leaves them (their numbers stay known).
    void clearDeltas();

    uint32_t deltaTrueCount() const { return uint32_t(logs_[SOURCE_DELTA_TRUE].size()); }
    uint32_t deltaUndefinedCount() const { return uint32_t(logs_[SOURCE_DELTA_UNDEFINED].size()); }

    // The atoms of a source that may agree with the bound positions of a literal
    // (`mask`: bit i for argument i, only the first 64 arguments take part) whose
    // bound values hash to `key` (hashBoundValues), in ascending atom order. Atoms
    // that have left the source since may still appear: check their flag. The range
    // stays valid until the next commit or source change.
    AtomRange candidates(Source source, uint64_t mask, uint64_t key);

    // The atoms currently in a source, in ascending atom order. Sorts without a
    // merge buffer: it serves the export, when memory is at its fullest.
    std::vector<uint32_t> sortedAtoms(Source source) const;
    // Calls `visit` on every atom currently in a source, in no particular order.
    template <class VISIT>
    void forEach(Source source, VISIT&& visit) const {
        const uint8_t flag = sourceFlag(source);
        for (uint32_t atom : logs_[source]) {
            if (flags_[atom] & flag) visit(atom);
        }
    }

    // The interned ground atom of an atom (index + 1; 0: not interned yet).
    uint32_t groundAtomPlusOne(uint32_t atom) const {
        return atom < groundAtoms_.size() ? groundAtoms_[atom] : 0;
    }
    void setGroundAtom(uint32_t atom, unsigned index);

    // Releases what only look-ups need (keeps arguments, flags and the committed logs).
    void releaseLookups();
    // Releases everything but the arity.
    void release();

  private:
    // Arguments live in fixed blocks: appending moves or copies none of them once
    // the first block has reached its full size.
    static constexpr unsigned BLOCK_BITS = 10;
    static constexpr uint32_t BLOCK_ATOMS = 1u << BLOCK_BITS;
    static constexpr uint32_t FIRST_BLOCK_ATOMS = 4;

    struct Bucket {
        uint64_t key;                 // hash of the bound values shared by its atoms
        std::vector<uint32_t> atoms;  // atom numbers, ascending up to `sorted`
        uint32_t sorted = 0;          // length of the ordered prefix
    };
    struct SourceIndex {
        Source source;                // which log it indexes
        uint64_t mask;                // bound argument positions
        uint32_t generation = 0;      // delta generation the index was built for
        uint32_t consumed = 0;        // log entries taken into buckets
        std::vector<Bucket> buckets;  // by bucket number
        InternIndex byKey;            // key -> bucket number
    };

    void growFirstBlock();
    void sortByAtomOrder(std::vector<uint32_t>& atoms, bool inPlace = false) const;
    SourceIndex& indexFor(Source source, uint64_t mask);
    void catchUp(SourceIndex& index);
    void orderBucket(Source source, Bucket& bucket);
    uint64_t maskedKey(uint32_t atom, uint64_t mask) const;

    unsigned arity_;  // arguments per atom
    std::vector<std::unique_ptr<TERM[]>>
        blocks_;                         // arguments of BLOCK_ATOMS atoms each, arity terms per atom
    uint32_t firstBlockAtoms_ = 0;       // atoms the first block has room for
    std::vector<uint8_t> flags_;         // AtomFlag bits per atom
    std::vector<uint32_t> groundAtoms_;  // interned index + 1 per atom, 0 when not interned
    InternIndex byArgs_;                 // arguments -> atom number
    std::vector<uint32_t>
        logs_[SOURCE_COUNT];          // EDB and committed: append logs of sorted runs; delta: sorted
    std::vector<uint32_t> nextTrue_;  // next true in derivation order
    std::vector<uint32_t>
        nextUndefined_;             // next undefined in derivation order (may hold atoms moved to true)
    uint32_t deltaGeneration_ = 1;  // raised whenever the delta changes
    std::vector<std::unique_ptr<SourceIndex>> indexes_;  // every (source, mask) asked for
};

// The key of the bound values of an atom instance: the hash of the masked arguments.
inline uint64_t hashBoundValues(const TERM* args, unsigned arity, uint64_t mask) {
    uint64_t hash = mask;
    for (unsigned i = 0; i < arity && i < 64; ++i) {
        if (mask >> i & 1) hash = hashStep(hash, termWord(args[i]));
    }
    return hashFinish(hash);
}
