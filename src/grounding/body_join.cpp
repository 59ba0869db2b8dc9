// The body join: enumerates the substitutions under which every body literal of a
// clause holds and hands each complete one to the clause's head callback.
#include "core/aggregate_atom.h"
#include "core/option_cells.h"
#include "grounding/builtins.h"
#include "grounding/grounding.h"

namespace {

bool hasCell(const TLITERAL<ATOM>& literal) { return literal.atom.isAggregate() || !literal.negative; }

}  // namespace

void GROUNDING::pushCell(const OrderedBody& body, int position) {
    if (cellCount_ == cells_.size()) cells_.emplace_back();
    const int literal = body.order[size_t(position)];
    cells_[cellCount_++].init(body.body[size_t(literal)].atom, substitution.data(),
                              body.mode[size_t(literal)], store_);
}

/*
 * Depth-first join over the ordered body with an explicit stack of cells, one per
 * literal entered from the left (the first literal, and every positive or aggregate
 * literal after it). Matching binds substitution slots in place; backing out resets
 * exactly the slots a cell recorded. Failures and solutions jump back as the
 * BackJumping rules say. For a rule in a semi-naive iteration, an exhausted pass
 * moves the delta to the next open literal and starts the next pass.
 * Precondition: the body is not empty and every slot is unbound. On return every
 * slot the join bound is unbound again, unless it stopped on status 1 or 2.
 */
template <class T>
void GROUNDING::InstantiateBody(OrderedBody& body, TYPECLAUSE type, bool& exitRound, const T& clause,
                                bool& newAtoms, HEAD_CALLBACK<T> callback, unsigned component,
                                const std::vector<uint8_t>* headVariables) {
    const int n = body.literalCount;
    matchedAtoms_.assign(size_t(n), StoredAtom{});
    inJoin_ = true;
    BackJumping jumps(body, headVariables);
    jumps.initialise(body, noUndefined.data(), solved.data(), type);
    int limit = -1;
    cellCount_ = 0;
    body.cursor = 0;
    pushCell(body, 0);
    bool forward = true;
    bool finished = false;

    auto endOfPass = [&] {
        if (type != RULE_CLAUSE || exitRound || body.giveUp || body.deltaLiteral == body.lastOpenLiteral ||
            !optSemiNaive)
            return false;
        body.nextDeltaLiteral();
        while (body.cannotMatch) {
            if (body.giveUp || body.deltaLiteral == body.lastOpenLiteral || !optSemiNaive) return false;
            body.nextDeltaLiteral();
        }
        jumps.reset(headVariables);
        jumps.initialise(body, noUndefined.data(), solved.data(), type);
        limit = -1;
        cellCount_ = 0;
        body.cursor = 0;
        pushCell(body, 0);
        forward = true;
        return true;
    };

    while (!finished) {
        const int i = body.cursor;
        const int index = body.order[size_t(i)];
        const TLITERAL<ATOM>& literal = body.body[size_t(index)];
        bool success;
        if (literal.atom.isAggregate()) {
            MatchAggregate(literal);
            if (checkAggregateLiteral(literal)) {
                const int target = jumps.afterAggregateFailure(i);
                finished = target == -1;
                backjumpTo(body, target);
                forward = false;
                continue;
            }
            if (status == FAILED) break;
            success = true;
        } else if (literal.negative) {
            success = !isGroundLiteralTrue(literal.atom);
        } else {
            cell& c = topCell();
            success = c.type == PREDICATE_NAMES::BUILTIN_PREDICATE
                          ? evaluateBuiltin(substitution.data(), literal.atom, c, body.builtinBounds, index)
                          : matchLiteral(literal.atom, c);
            if (success) matchedAtoms_[size_t(index)] = c.matched;
        }

        if (success) {
            jumps.clearConflict(i);
            body.cursor = i + 1;
            if (i + 1 == n) {
                (this->*callback)(clause, newAtoms, component);
                if (status == ALWAYS_VIOLATED) break;
                body.cursor = n - 1;
                const int target = jumps.afterSolution(limit);
                finished = target == -1;
                backjumpTo(body, target);
                forward = false;
            } else {
                if (hasCell(body.literalAt(i + 1))) pushCell(body, i + 1);
                forward = true;
            }
            continue;
        }

        int target = -1;
        if (i > 0) {
            target = forward ? jumps.afterFailure(i) : jumps.afterFailureOnReentry(i, limit);
            backjumpTo(body, target);
            forward = false;
        }
        if (target == -1) finished = !endOfPass();
    }
    cellCount_ = 0;
    inJoin_ = false;
}

// Moves the cursor back to `target`, undoing the bindings of every literal passed
// and of the target itself, whose cell stays to go on from its next candidate;
// target -1 empties the stack.
void GROUNDING::backjumpTo(OrderedBody& body, int target) {
    int pos = body.cursor;
    while (pos != target && pos != 0) {
        const TLITERAL<ATOM>& literal = body.literalAt(pos);
        if (hasCell(literal)) {
            unbindLiteral(literal, topCell());
            --cellCount_;
        }
        --pos;
    }
    body.cursor = pos;
    const TLITERAL<ATOM>& literal = body.literalAt(pos);
    if (pos == 0 || hasCell(literal)) {
        unbindLiteral(literal, topCell());
        if (target == -1) --cellCount_;
    }
}

bool GROUNDING::matchLiteral(const ATOM& literal, cell& c) {
    if (c.ground) {
        if (c.counter != 0) return false;
        c.counter = 1;
        c.matched = store_.find(literal, substitution.data(), arguments_);
        return isAtomKnown(c.matched, c.mode);
    }
    if (!c.atoms) return false;
    const PredicateAtoms& atoms = *c.atoms;
    const unsigned arity = literal.getArity();
    TERM* slots = substitution.data();
    while (!c.exhausted()) {
        const uint32_t candidate = *c.range.begin;
        if (!(atoms.flags(candidate) & sourceFlag(Source(c.stage)))) {
            c.nextCandidate();
            continue;
        }
        const TERM* args = atoms.args(candidate);
        unsigned j = 0;
        for (; j < arity; ++j) {
            const TERM& t = literal.getParam(j);
            const TERM& value = t.isVariable() ? slots[t.index] : t;
            if (c.bindsArgument[j] && value.isNull()) {
                slots[t.index] = args[j];
                continue;
            }
            if (value.kind != args[j].kind || value.index != args[j].index) break;
        }
        if (j == arity) {
            c.matched = {literal.getPredicate(), candidate};
            c.nextCandidate();
            return true;
        }
        for (unsigned k = 0; k < j; ++k) {
            if (c.bindsArgument[k]) slots[literal.getParam(k).index] = TERM();
        }
        c.nextCandidate();
    }
    return false;
}

bool GROUNDING::isAtomKnown(StoredAtom atom, int mode) const {
    const uint8_t flags = store_.flags(atom);
    if (!atom.found()) return false;
    if (PredicateNames.getType(atom.predicate) == PREDICATE_NAMES::EDB_PREDICATE) return flags & IN_EDB;
    switch (mode) {
        case MODE_COMMITTED:
            return flags & (COMMITTED_TRUE | COMMITTED_UNDEFINED);
        case MODE_DELTA:
            return flags & (DELTA_TRUE | DELTA_UNDEFINED);
        default:
            return flags & (COMMITTED_TRUE | COMMITTED_UNDEFINED | DELTA_TRUE | DELTA_UNDEFINED);
    }
}

bool GROUNDING::isGroundLiteralTrue(const ATOM& atom) {
    if (atom.getType() == PREDICATE_NAMES::BUILTIN_PREDICATE) {
        // A negated built-in comes from a query (":- not 1 < 2."); safety has bound its arguments.
        static const BuiltinBounds unbounded;
        cell test;
        return evaluateBuiltin(substitution.data(), atom, test, unbounded, 0);
    }
    const StoredAtom found = store_.find(atom, substitution.data(), arguments_);
    if (atom.getType() == PREDICATE_NAMES::EDB_PREDICATE) return store_.flags(found) & IN_EDB;
    return store_.flags(found) & (COMMITTED_TRUE | DELTA_TRUE);
}

void GROUNDING::unbindLiteral(const TLITERAL<ATOM>& literal, const cell& c) {
    if (literal.atom.isAggregate()) {
        unbindAggregate(literal.atom.getAggregate());
        return;
    }
    for (unsigned j = 0; j < c.bindsArgument.size(); ++j) {
        if (c.bindsArgument[j]) substitution[literal.atom.getParam(j).index] = TERM();
    }
}

void GROUNDING::unbindAggregate(AGGREGATEATOM& aggregate) {
    if (aggregate.assignment && aggregate.lowerGuard.isVariable())
        substitution[aggregate.lowerGuard.index] = TERM();
    AGGREGATEFUNCTION* f = aggregate.getFunction();
    if (!f) return;
    f->reset();
    if (f->groundSet) f->groundSet->clear();
}

template void GROUNDING::InstantiateBody(OrderedBody&, TYPECLAUSE, bool&, const RULE&, bool&,
                                         HEAD_CALLBACK<RULE>, unsigned, const std::vector<uint8_t>*);
template void GROUNDING::InstantiateBody(OrderedBody&, TYPECLAUSE, bool&, const CONSTRAINT&, bool&,
                                         HEAD_CALLBACK<CONSTRAINT>, unsigned, const std::vector<uint8_t>*);
template void GROUNDING::InstantiateBody(OrderedBody&, TYPECLAUSE, bool&, const WEAKCONSTRAINT&, bool&,
                                         HEAD_CALLBACK<WEAKCONSTRAINT>, unsigned,
                                         const std::vector<uint8_t>*);
