#include "grounding/predicate_atoms.h"

#include <algorithm>

uint32_t PredicateAtoms::find(const TERM* args, uint64_t hash) const {
    const uint32_t found = byArgs_.find(
        uint32_t(hash), [&](uint32_t atom) { return sameTerms(this->args(atom), args, arity_); });
    return found == InternIndex::NONE ? NONE : found;
}

uint32_t PredicateAtoms::findOrAdd(const TERM* args, uint64_t hash) {
    auto [atom, added] = byArgs_.insert(
        uint32_t(hash), size(), [&](uint32_t known) { return sameTerms(this->args(known), args, arity_); });
    if (added) {
        if (atom == 0) {
            firstBlockAtoms_ = FIRST_BLOCK_ATOMS;
            blocks_.push_back(std::make_unique<TERM[]>(size_t(firstBlockAtoms_) * arity_));
        } else if (atom == firstBlockAtoms_ && atom < BLOCK_ATOMS) {
            growFirstBlock();
        } else if ((atom & (BLOCK_ATOMS - 1)) == 0) {
            blocks_.push_back(std::make_unique<TERM[]>(size_t(BLOCK_ATOMS) * arity_));
        }
        std::copy(args, args + arity_, blocks_.back().get() + size_t(atom & (BLOCK_ATOMS - 1)) * arity_);
        flags_.push_back(0);
    }
    return atom;
}

// The first block starts small, since most predicates of a large program have few
// atoms, and doubles up to the full block size; it is the only block that moves.
void PredicateAtoms::growFirstBlock() {
    const uint32_t grown = std::min(firstBlockAtoms_ * 2, BLOCK_ATOMS);
    auto block = std::make_unique<TERM[]>(size_t(grown) * arity_);
    std::copy(blocks_[0].get(), blocks_[0].get() + size_t(firstBlockAtoms_) * arity_, block.get());
    blocks_[0] = std::move(block);
    firstBlockAtoms_ = grown;
}

void PredicateAtoms::addToEdb(uint32_t atom) {
    flags_[atom] |= IN_EDB;
    logs_[SOURCE_EDB].push_back(atom);
}

void PredicateAtoms::addToNextTrue(uint32_t atom) {
    flags_[atom] = uint8_t((flags_[atom] & ~NEXT_UNDEFINED) | NEXT_TRUE);
    nextTrue_.push_back(atom);
}

void PredicateAtoms::addToNextUndefined(uint32_t atom) {
    flags_[atom] |= NEXT_UNDEFINED;
    nextUndefined_.push_back(atom);
}

namespace {

// A word that orders terms as compareTerms does: kind first, then the constant's
// index or the integer's value.
uint64_t orderWord(const TERM& t) {
    const uint32_t low = t.isInteger() ? uint32_t(t.getInt()) ^ 0x80000000u : t.index;
    return uint64_t(t.kind) << 32 | low;
}

}  // namespace

// Sorting compares precomputed words for the first two arguments and looks at the
// remaining ones only on ties. The lists sorted are often already a few sorted runs
// (a committed log holds one per commit, a bucket its ordered prefix and new runs):
// those are merged pairwise instead of sorted, unless `inPlace` asks to spare the
// merge buffer.
void PredicateAtoms::sortByAtomOrder(std::vector<uint32_t>& atoms, bool inPlace) const {
    if (arity_ == 0 || atoms.size() < 2) return;
    // Most lists are in order already (a bucket filled from one sorted run): a pass
    // over neighbours settles them without building the sort entries.
    size_t inOrder = 1;
    while (inOrder < atoms.size() && !tupleLess(args(atoms[inOrder]), args(atoms[inOrder - 1]), arity_))
        ++inOrder;
    if (inOrder == atoms.size()) return;
    struct Entry {
        uint64_t first;   // order word of argument 0
        uint64_t second;  // order word of argument 1 (0 without one)
        uint32_t atom;    // the atom
    };
    std::vector<Entry> entries;
    entries.reserve(atoms.size());
    for (uint32_t atom : atoms) {
        const TERM* a = args(atom);
        entries.push_back({orderWord(a[0]), arity_ > 1 ? orderWord(a[1]) : 0, atom});
    }
    const unsigned rest = arity_ > 2 ? arity_ - 2 : 0;
    auto before = [&](const Entry& x, const Entry& y) {
        if (x.first != y.first) return x.first < y.first;
        if (x.second != y.second) return x.second < y.second;
        return rest && tupleLess(args(x.atom) + 2, args(y.atom) + 2, rest);
    };
    std::vector<size_t> starts{0};
    for (size_t i = 1; i < entries.size(); ++i) {
        if (before(entries[i], entries[i - 1])) starts.push_back(i);
    }
    if (starts.size() == 1) return;
    if (inPlace || starts.size() * 16 > entries.size()) {
        std::sort(entries.begin(), entries.end(), before);
    } else {
        starts.push_back(entries.size());
        std::vector<Entry> merged(entries.size());
        while (starts.size() > 2) {
            std::vector<size_t> next{0};
            for (size_t r = 0; r + 1 < starts.size(); r += 2) {
                const size_t to = r + 2 < starts.size() ? starts[r + 2] : starts[r + 1];
                std::merge(entries.begin() + starts[r], entries.begin() + starts[r + 1],
                           entries.begin() + starts[r + 1], entries.begin() + to, merged.begin() + starts[r],
                           before);
                next.push_back(to);
            }
            entries.swap(merged);
            starts.swap(next);
        }
    }
    for (size_t i = 0; i < atoms.size(); ++i) atoms[i] = entries[i].atom;
}

uint32_t PredicateAtoms::nextToDelta() {
    std::vector<uint32_t>& deltaTrue = logs_[SOURCE_DELTA_TRUE];
    std::vector<uint32_t>& deltaUndefined = logs_[SOURCE_DELTA_UNDEFINED];
    deltaTrue.swap(nextTrue_);
    deltaUndefined.clear();
    for (uint32_t atom : nextUndefined_) {
        if (flags_[atom] & NEXT_UNDEFINED) deltaUndefined.push_back(atom);
    }
    nextTrue_.clear();
    nextUndefined_.clear();
    for (uint32_t atom : deltaTrue) flags_[atom] = uint8_t((flags_[atom] & ~NEXT_TRUE) | DELTA_TRUE);
    for (uint32_t atom : deltaUndefined)
        flags_[atom] = uint8_t((flags_[atom] & ~NEXT_UNDEFINED) | DELTA_UNDEFINED);
    sortByAtomOrder(deltaTrue);
    sortByAtomOrder(deltaUndefined);
    ++deltaGeneration_;
    return uint32_t(deltaTrue.size() + deltaUndefined.size());
}

void PredicateAtoms::commitDelta() {
    std::vector<uint32_t>& deltaTrue = logs_[SOURCE_DELTA_TRUE];
    std::vector<uint32_t>& deltaUndefined = logs_[SOURCE_DELTA_UNDEFINED];
    for (uint32_t atom : deltaTrue)
        flags_[atom] = uint8_t((flags_[atom] & ~(DELTA_TRUE | COMMITTED_UNDEFINED)) | COMMITTED_TRUE);
    for (uint32_t atom : deltaUndefined)
        flags_[atom] = uint8_t((flags_[atom] & ~DELTA_UNDEFINED) | COMMITTED_UNDEFINED);
    std::vector<uint32_t>& committedTrue = logs_[SOURCE_COMMITTED_TRUE];
    std::vector<uint32_t>& committedUndefined = logs_[SOURCE_COMMITTED_UNDEFINED];
    committedTrue.insert(committedTrue.end(), deltaTrue.begin(), deltaTrue.end());
    committedUndefined.insert(committedUndefined.end(), deltaUndefined.begin(), deltaUndefined.end());
    deltaTrue.clear();
    deltaUndefined.clear();
    ++deltaGeneration_;
}

void PredicateAtoms::replaceCommittedUndefined(std::vector<uint32_t> atoms) {
    std::vector<uint32_t>& log = logs_[SOURCE_COMMITTED_UNDEFINED];
    for (uint32_t atom : log) flags_[atom] &= uint8_t(~COMMITTED_UNDEFINED);
    for (uint32_t atom : atoms) flags_[atom] |= COMMITTED_UNDEFINED;
    sortByAtomOrder(atoms);
    atoms.erase(std::unique(atoms.begin(), atoms.end()), atoms.end());
    log = std::move(atoms);
    std::erase_if(indexes_, [](const auto& index) { return index->source == SOURCE_COMMITTED_UNDEFINED; });
}

void PredicateAtoms::clearDeltas() {
    for (Source s : {SOURCE_DELTA_TRUE, SOURCE_DELTA_UNDEFINED}) {
        for (uint32_t atom : logs_[s]) flags_[atom] &= uint8_t(~sourceFlag(s));
        logs_[s].clear();
    }
    for (uint32_t atom : nextTrue_) flags_[atom] &= uint8_t(~NEXT_TRUE);
    for (uint32_t atom : nextUndefined_) flags_[atom] &= uint8_t(~NEXT_UNDEFINED);
    nextTrue_.clear();
    nextUndefined_.clear();
    ++deltaGeneration_;
}

std::vector<uint32_t> PredicateAtoms::sortedAtoms(Source source) const {
    std::vector<uint32_t> atoms;
    const uint8_t flag = sourceFlag(source);
    for (uint32_t atom : logs_[source]) {
        if (flags_[atom] & flag) atoms.push_back(atom);
    }
    sortByAtomOrder(atoms, true);
    return atoms;
}

void PredicateAtoms::setGroundAtom(uint32_t atom, unsigned index) {
    if (groundAtoms_.size() <= atom) groundAtoms_.resize(size_t(atom) + 1, 0);
    groundAtoms_[atom] = index + 1;
}

uint64_t PredicateAtoms::maskedKey(uint32_t atom, uint64_t mask) const {
    return hashBoundValues(args(atom), arity_, mask);
}

PredicateAtoms::SourceIndex& PredicateAtoms::indexFor(Source source, uint64_t mask) {
    for (auto& index : indexes_) {
        if (index->source == source && index->mask == mask) return *index;
    }
    indexes_.push_back(std::make_unique<SourceIndex>());
    SourceIndex& index = *indexes_.back();
    index.source = source;
    index.mask = mask;
    return index;
}

// Distributes the log entries the index has not seen into its buckets. A delta
// index starts afresh for every new delta.
void PredicateAtoms::catchUp(SourceIndex& index) {
    const bool delta = index.source == SOURCE_DELTA_TRUE || index.source == SOURCE_DELTA_UNDEFINED;
    if (delta && index.generation != deltaGeneration_) {
        index.buckets.clear();
        index.byKey = InternIndex();
        index.consumed = 0;
        index.generation = deltaGeneration_;
    }
    const std::vector<uint32_t>& log = logs_[index.source];
    for (; index.consumed < log.size(); ++index.consumed) {
        const uint32_t atom = log[index.consumed];
        const uint64_t key = maskedKey(atom, index.mask);
        auto [bucket, added] = index.byKey.insert(uint32_t(key), uint32_t(index.buckets.size()),
                                                  [&](uint32_t b) { return index.buckets[b].key == key; });
        if (added) {
            // The smallest heap block holds several atoms anyway: one allocation
            // serves a bucket of a few atoms instead of one per doubling.
            index.buckets.push_back(Bucket{key, {}, 0});
            index.buckets.back().atoms.reserve(4);
        }
        index.buckets[bucket].atoms.push_back(atom);
    }
}

// A bucket is its ordered prefix followed by the sorted runs appended since it was
// last read: merge them, and drop atoms that have left committed undefined meanwhile.
void PredicateAtoms::orderBucket(Source source, Bucket& bucket) {
    std::vector<uint32_t>& atoms = bucket.atoms;
    if (bucket.sorted == atoms.size()) return;
    sortByAtomOrder(atoms);
    if (source == SOURCE_COMMITTED_UNDEFINED)
        std::erase_if(atoms, [this](uint32_t atom) { return !(flags_[atom] & COMMITTED_UNDEFINED); });
    bucket.sorted = uint32_t(atoms.size());
}

AtomRange PredicateAtoms::candidates(Source source, uint64_t mask, uint64_t key) {
    if (logs_[source].empty()) return {};
    SourceIndex& index = indexFor(source, mask);
    catchUp(index);
    const uint32_t bucket =
        index.byKey.find(uint32_t(key), [&](uint32_t b) { return index.buckets[b].key == key; });
    if (bucket == InternIndex::NONE) return {};
    Bucket& found = index.buckets[bucket];
    orderBucket(source, found);
    return {found.atoms.data(), found.atoms.data() + found.atoms.size()};
}

void PredicateAtoms::releaseLookups() {
    groundAtoms_ = {};
    byArgs_ = InternIndex();
    for (Source s : {SOURCE_EDB, SOURCE_DELTA_TRUE, SOURCE_DELTA_UNDEFINED}) logs_[s] = {};
    nextTrue_ = {};
    nextUndefined_ = {};
    indexes_.clear();
}

void PredicateAtoms::release() {
    blocks_.clear();
    blocks_.shrink_to_fit();
    firstBlockAtoms_ = 0;
    flags_ = {};
    groundAtoms_ = {};
    byArgs_ = InternIndex();
    for (auto& log : logs_) log = {};
    nextTrue_ = {};
    nextUndefined_ = {};
    indexes_.clear();
}
