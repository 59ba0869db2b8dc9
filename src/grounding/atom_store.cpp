/*
 * Turns atoms under a substitution into argument tuples and looks them up, or adds them, by hash
 * in their predicate's own store, which is created when something is first added. Stored atoms can
 * then be interned as ground atoms, with a table leading back from the ground index. Interning and
 * the final export both rebuild full atoms from one cached pattern per predicate.
 */
#include "grounding/atom_store.h"

#include "core/predicate_names.h"

namespace {

// The arguments of the instance of `atom` under `substitution`, in `scratch`.
const TERM* instanceArgs(const ATOM& atom, const TERM* substitution, std::vector<TERM>& scratch) {
    const unsigned arity = atom.getArity();
    // The buffer only grows, so it may be longer than the arity; the returned pointer holds this
    // instance until the buffer is next written.
    if (scratch.size() < arity) scratch.resize(arity);
    for (unsigned i = 0; i < arity; ++i) {
        const TERM& t = atom.getParam(i);
        scratch[i] = t.isVariable() ? substitution[t.index] : t;
    }
    return scratch.data();
}

}  // namespace

AtomStore::AtomStore() {
    stores_.resize(PredicateNames.size());
    patterns_.resize(PredicateNames.size());
}

PredicateAtoms& AtomStore::ensure(unsigned predicate) {
    // There is no bounds check here, unlike in of(): the predicate must have been registered
    // before the store was constructed.
    std::unique_ptr<PredicateAtoms>& atoms = stores_[predicate];
    if (!atoms) atoms = std::make_unique<PredicateAtoms>(PredicateNames.getArity(predicate));
    return *atoms;
}

void AtomStore::loadFacts(const VATOMSET& facts) {
    for (unsigned p = 0; p < facts.size() && p < stores_.size(); ++p) {
        if (facts[p].empty()) continue;
        PredicateAtoms& atoms = ensure(p);
        for (const ATOM& fact : facts[p]) {
            const TERM* args = fact.getParams().data();
            const uint32_t atom = atoms.findOrAdd(args, hashTuple(args, atoms.arity()));
            // A repeated fact finds its existing atom, and the flag test keeps it from entering
            // the EDB source twice.
            if (!(atoms.flags(atom) & IN_EDB)) atoms.addToEdb(atom);
        }
    }
}

StoredAtom AtomStore::find(const ATOM& atom, const TERM* substitution, std::vector<TERM>& scratch) const {
    const unsigned predicate = atom.getPredicate();
    const PredicateAtoms* atoms = of(predicate);
    if (!atoms) return {predicate, PredicateAtoms::NONE};
    const TERM* args = instanceArgs(atom, substitution, scratch);
    return {predicate, atoms->find(args, hashTuple(args, atoms->arity()))};
}

StoredAtom AtomStore::findOrAdd(const ATOM& atom, const TERM* substitution, std::vector<TERM>& scratch) {
    const unsigned predicate = atom.getPredicate();
    PredicateAtoms& atoms = ensure(predicate);
    const TERM* args = instanceArgs(atom, substitution, scratch);
    return {predicate, atoms.findOrAdd(args, hashTuple(args, atoms.arity()))};
}

const ATOM& AtomStore::pattern(unsigned predicate) {
    std::unique_ptr<ATOM>& made = patterns_[predicate];
    if (!made) {
        const unsigned arity = PredicateNames.getArity(predicate);
        std::vector<TERM> variables;
        // For arity 2 the pattern holds variables 0 and 1, so passing the arguments (a, b) as the
        // substitution puts a first and b second.
        for (unsigned i = 0; i < arity; ++i) variables.push_back(TERM::variable(i));
        made = std::make_unique<ATOM>();
        ATOM::getAtomByPredName(PredicateNames.getItem(predicate).view(), variables, *made);
    }
    return *made;
}

GATOM AtomStore::groundAtom(StoredAtom a) {
    PredicateAtoms& atoms = *of(a.predicate);
    // The index is read plus one, so 0 means not interned yet and ground index 0 reads as 1.
    if (uint32_t known = atoms.groundAtomPlusOne(a.atom)) return GATOM(known - 1);
    const GATOM g(ATOM(pattern(a.predicate), atoms.args(a.atom)));
    atoms.setGroundAtom(a.atom, g.getIndex());
    // Ground atoms interned elsewhere leave gaps, filled with a default StoredAtom whose found()
    // is false.
    if (byGroundAtom_.size() <= g.getIndex()) byGroundAtom_.resize(size_t(g.getIndex()) + 1);
    byGroundAtom_[g.getIndex()] = a;
    return g;
}

void AtomStore::exportCommitted(INTERPRET& interpretation, bool release) {
    for (unsigned p = 0; p < stores_.size(); ++p) {
        PredicateAtoms* atoms = stores_[p].get();
        if (!atoms) continue;
        if (release) atoms->releaseLookups();
        const std::vector<uint32_t> trueAtoms = atoms->sortedAtoms(SOURCE_COMMITTED_TRUE);
        const std::vector<uint32_t> undefinedAtoms = atoms->sortedAtoms(SOURCE_COMMITTED_UNDEFINED);
        const std::pair<const std::vector<uint32_t>*, VATOMSET*> parts[] = {
            {&trueAtoms, &interpretation.trueAtoms}, {&undefinedAtoms, &interpretation.undefinedAtoms}};
        for (auto [sorted, part] : parts) {
            if (sorted->empty()) continue;
            ATOMSET& set = part->setFor(p);
            set.reserve(set.size() + sorted->size());
            for (uint32_t atom : *sorted) set.add(ATOM(pattern(p), atoms->args(atom)));
        }
        // This comes last because the loop above still reads the arguments from this store.
        if (release) atoms->release();
    }
}
