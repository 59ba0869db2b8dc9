/*
 * Turns a clause body into a join order and moves that order from one semi-naive pass to the next.
 * The constructor gives each literal a source mode and counts variable occurrences; layOut then
 * uses both to estimate sizes and place the literals. nextDeltaLiteral later changes two modes,
 * shifts the affected literals and orders again. Sizes follow from the mode, so a mode has to be
 * set before predicateSize is asked. For placed literals, order and position are inverses of each
 * other, while mode, open and requiredVariables go by literal index and survive any reordering.
 */
#include "grounding/ordered_body.h"

#include <algorithm>
#include <climits>
#include <iostream>

#include "core/aggregate_atom.h"
#include "core/exit_routines.h"
#include "core/option_cells.h"
#include "core/predicate_names.h"
#include "core/text_forms.h"
#include "grounding/body_literals.h"
#include "grounding/cell.h"
#include "grounding/grounding_messages.h"

// Appends without clearing, so one vector can collect several literals; p(X,Y,X) adds three
// entries.
void appendArgumentVariables(const ATOM& atom, std::vector<int>& variables) {
    forEachVariable(atom, [&](unsigned, int v) { variables.push_back(v); });
}

OrderedBody::OrderedBody(const BODY& b, const OrderingContext& context, int exit, int iteration)
    : body(b), context_(context) {
    literalCount = int(body.size());
    positiveCount = int(body.positiveCount());
    order.assign(size_t(literalCount), -1);
    position.assign(size_t(literalCount), -1);
    mode.assign(size_t(literalCount), MODE_COMMITTED);
    open.assign(size_t(literalCount), 0);
    requiredVariables.resize(size_t(literalCount));
    exitPass = exit;
    for (int i = 0; i < literalCount; ++i) {
        const TLITERAL<ATOM>& literal = body[size_t(i)];
        const unsigned predicate = literal.atom.getPredicate();
        const PREDICATE_NAMES::TYPE type = literal.atom.getType();
        if (type == PREDICATE_NAMES::BUILTIN_PREDICATE && predicate > LAST_COMPARISON && maxInt == -1)
            internalError(MAXINT_UNDEFINED);
        // In an exit pass every literal is closed, so all modes stay MODE_COMMITTED and no delta
        // literal is chosen.
        const bool closed = exit || literal.negative || type == PREDICATE_NAMES::EDB_PREDICATE ||
                            type == PREDICATE_NAMES::BUILTIN_PREDICATE || context_.solved[predicate];
        if (!closed) {
            open[size_t(i)] = 1;
            lastOpenLiteral = i;
            // The first open literal takes the delta and later ones read both sources. With open
            // literals a, b, c the passes read delta/both/both, committed/delta/both and
            // committed/committed/delta, so a combination that uses new atoms is met in one pass
            // only. In iteration 0 the first pass reads both sources for a as well.
            if (optSemiNaive && deltaLiteral == -1) {
                deltaLiteral = i;
                mode[size_t(i)] = iteration != 0 ? MODE_DELTA : MODE_BOTH;
            } else {
                mode[size_t(i)] = MODE_BOTH;
            }
        }
        countVariables(i);
        if (literal.atom.isAggregate()) status = HAS_AGGREGATE;
    }
    for (int v = int(occurrences_.size()) - 1; v >= 0; --v) {
        if (occurrences_[size_t(v)] != 0) {
            maxVariable = v;
            break;
        }
    }
    builtinBounds = ::builtinBounds(body);
    // Comes last because placing needs the modes and the complete occurrence counts: whether a
    // literal is parked depends on the whole body.
    layOut();
}

void OrderedBody::countVariables(int literal) {
    auto count = [this](int v) {
        if (occurrences_.size() <= size_t(v)) occurrences_.resize(size_t(v) + 1, 0);
        ++occurrences_[size_t(v)];
    };
    const ATOM& atom = body[size_t(literal)].atom;
    if (!atom.isAggregate()) {
        forEachVariable(atom, [&](unsigned, int v) { count(v); });
        return;
    }
    const AGGREGATEATOM& aggregate = atom.getAggregate();
    if (aggregate.lowerGuard.isVariable()) count(int(aggregate.lowerGuard.index));
    // A variable used as both guards counts once, so it does not look shared merely because it is
    // written twice.
    if (aggregate.upperGuard.isVariable() && aggregate.upperGuard != aggregate.lowerGuard)
        count(int(aggregate.upperGuard.index));
    if (const ATOM* aux = auxiliaryAtom(atom)) forEachVariable(*aux, [&](unsigned, int v) { count(v); });
}

// With 40 committed and 5 delta atoms the result is 5 for MODE_DELTA, 45 for MODE_BOTH and 40 for
// MODE_COMMITTED. Built-ins count as 1, so they never make a body look unmatchable; aggregates get
// the maximum and sort behind the other literals.
unsigned OrderedBody::predicateSize(int literal) const {
    const ATOM& atom = body[size_t(literal)].atom;
    const unsigned predicate = atom.getPredicate();
    switch (atom.getType()) {
        case PREDICATE_NAMES::EDB_PREDICATE:
            return context_.atomCount[predicate];
        case PREDICATE_NAMES::BUILTIN_PREDICATE:
            return 1;
        case PREDICATE_NAMES::AGGREGATE_PREDICATE:
            return UINT_MAX;
        default:
            break;
    }
    const unsigned delta = context_.deltaCount ? context_.deltaCount[predicate] : 0;
    switch (mode[size_t(literal)]) {
        case MODE_DELTA:
            return delta;
        case MODE_BOTH:
            return context_.atomCount[predicate] + delta;
        default:
            return context_.atomCount[predicate];
    }
}

// In p(X,Y), q(X), r(Z) only r(Z) is parked, since X occurs twice. A constant argument, or a
// repeated variable as in r(Z,Z), also prevents parking. Only body occurrences count, not those in
// the head.
bool OrderedBody::isParked(int literal) const {
    const TLITERAL<ATOM>& l = body[size_t(literal)];
    if (l.negative || l.atom.isAggregate() || l.atom.getArity() == 0) return false;
    for (unsigned j = 0; j < l.atom.getArity(); ++j) {
        const TERM& t = l.atom.getParam(j);
        if (!t.isVariable() || occurrences_[t.index] != 1) return false;
    }
    return true;
}

// Moves a literal to another position, shifting the literals in between by one.
void OrderedBody::moveToPosition(int literal, int target) {
    // Moving d to position 1 in a, b, c, d gives a, d, b, c. At most one of the two loops runs,
    // and each shifted literal gets its new position at once.
    int from = position[size_t(literal)];
    while (from > target) {
        order[size_t(from)] = order[size_t(from - 1)];
        position[size_t(order[size_t(from)])] = from;
        --from;
    }
    while (from < target) {
        order[size_t(from)] = order[size_t(from + 1)];
        position[size_t(order[size_t(from)])] = from;
        ++from;
    }
    order[size_t(target)] = literal;
    position[size_t(literal)] = target;
}

// Places the positive literals by size (parked ones at the end of the positive
// block, in reverse body order) and the negative literals after them in body order;
// then checks or orders as the options say. The literals that are neither kept in
// written order nor parked go in front, stably sorted by size (the insertion of
// each behind the larger ones before it, done at once).
void OrderedBody::layOut() {
    const bool keepWritten = optBodyReordering == 0;
    std::vector<int> sorted;     // literals placed in the leading block by size
    std::vector<unsigned> sizes(size_t(positiveCount), 0);
    auto place = [&](int literal, int at) {
        order[size_t(at)] = literal;
        position[size_t(literal)] = at;
    };
    auto placeSorted = [&] {
        std::stable_sort(sorted.begin(), sorted.end(),
                         [&](int a, int b) { return sizes[size_t(a)] < sizes[size_t(b)]; });
        for (size_t at = 0; at < sorted.size(); ++at) place(sorted[at], int(at));
    };
    for (int i = 0; i < positiveCount; ++i) {
        const int c = i - parkedCount;
        const unsigned size = predicateSize(i);
        sizes[size_t(i)] = size;
        if (size == 0) {
            cannotMatch = 1;
            // An empty delta rules out this pass only, because a later open literal can still take
            // the delta. Any other empty positive literal, or an empty delta with no open literal
            // after it, ends the whole body.
            const bool deltaWithFollowers =
                i == deltaLiteral && mode[size_t(i)] == MODE_DELTA && i != lastOpenLiteral;
            if (!deltaWithFollowers) {
                giveUp = 1;
                // This exit leaves the unplaced positions at -1 and requiredVariables empty, so
                // the order is incomplete when giveUp is set here.
                placeSorted();
                return;
            }
        }
        if (keepWritten) {
            place(i, c);
        } else if (isParked(i)) {
            // Fills the positive block from its end: with four positives of which 1 and 3 are
            // parked, literal 1 lands at position 3 and literal 3 at position 2. The sorted
            // literals then fit exactly into positions 0 and 1.
            place(i, positiveCount - 1 - parkedCount);
            ++parkedCount;
        } else {
            sorted.push_back(i);
        }
        if (i == deltaLiteral) deltaSize = size;
    }
    placeSorted();
    for (int i = positiveCount; i < literalCount; ++i) place(i, i);
    if (keepWritten) {
        const bool hasBuiltin = std::any_of(body.begin(), body.end(), [](const TLITERAL<ATOM>& l) {
            return !l.atom.isAggregate() && isBuiltin(l.atom);
        });
        if (hasBuiltin) checkBuiltinBindings(0);
    }
    fillRequiredVariables();
    // No ordering is spent on a pass without matches; nextDeltaLiteral orders again for the next
    // one.
    if (cannotMatch) return;
    reorder();
}

void OrderedBody::reorder() {
    if (optBodyReordering == 1)
        checkBuiltinBindings(1);
    else if (optBodyReordering == 2)
        orderByCost();
}

// Required variables of an aggregate literal: its guards' variables (only the lower
// one for an assignment) and the variables its auxiliary atom shares with the body.
void OrderedBody::fillRequiredVariables() {
    for (int i = 0; i < literalCount; ++i) {
        std::vector<int>& required = requiredVariables[size_t(i)];
        required.clear();
        const ATOM& atom = body[size_t(i)].atom;
        if (!atom.isAggregate()) continue;
        const AGGREGATEATOM& aggregate = atom.getAggregate();
        if (aggregate.lowerGuard.isVariable()) required.push_back(int(aggregate.lowerGuard.index));
        if (aggregate.upperGuard.isVariable() && !aggregate.assignment)
            required.push_back(int(aggregate.upperGuard.index));
        const AGGREGATEFUNCTION* f = aggregate.getFunction();
        if (const ATOM* aux = auxiliaryAtom(atom)) {
            forEachVariable(*aux, [&](unsigned, int v) {
                // Variables listed in the function's own variables are not required from the rest
                // of the body.
                if (!contains(f->variables, TERM::variable(unsigned(v)))) required.push_back(v);
            });
        }
        // A guard variable may also occur in the auxiliary atom, so {3, 1, 3} becomes {1, 3}.
        std::sort(required.begin(), required.end());
        required.erase(std::unique(required.begin(), required.end()), required.end());
    }
}

// Call this only while deltaLiteral lies before lastOpenLiteral; the search for the next open
// literal relies on finding one.
void OrderedBody::nextDeltaLiteral() {
    cannotMatch = 0;
    const int old = deltaLiteral;
    mode[size_t(old)] = MODE_COMMITTED;
    // From now on this literal reads committed atoms in all remaining passes, so if there are
    // none, no later pass can succeed either.
    const unsigned a = predicateSize(old);
    if (a == 0) {
        giveUp = 1;
        cannotMatch = 1;
        return;
    }
    const bool reordering = optBodyReordering != 0;
    // Parked literals keep their place at the end of the positive block whatever their new size.
    if (reordering && position[size_t(old)] < parkedStart()) {
        int pos = position[size_t(old)];
        if (a < deltaSize) {
            while (pos > 0 && predicateSize(order[size_t(pos - 1)]) > a) --pos;
        } else if (a > deltaSize) {
            while (pos + 1 < parkedStart() && predicateSize(order[size_t(pos + 1)]) < a) ++pos;
        }
        // The switch from delta to committed atoms can change the size either way: growing from 5
        // to 40 moves the literal back past neighbours smaller than 40.
        moveToPosition(old, pos);
    }
    int next = old + 1;
    while (next < literalCount && !open[size_t(next)]) ++next;
    deltaLiteral = next;
    mode[size_t(next)] = MODE_DELTA;
    const unsigned g = predicateSize(next);
    if (g == 0) {
        cannotMatch = 1;
        // The last pass is already lost, so the order and deltaSize stay as they are and
        // cannotMatch tells the caller.
        if (next == lastOpenLiteral) return;
        if (reordering && position[size_t(next)] < parkedStart()) moveToPosition(next, 0);
    } else if (reordering && position[size_t(next)] < parkedStart()) {
        // Only a move to the front is needed: going from both sources to the delta alone cannot
        // enlarge the size, for example from 43 to 3.
        int pos = position[size_t(next)];
        while (pos > 0 && predicateSize(order[size_t(pos - 1)]) > g) --pos;
        moveToPosition(next, pos);
    }
    // Remembered so that the next call can tell in which direction this literal has to move.
    deltaSize = g;
    cursor = 0;
    if (!cannotMatch) reorder();
    fillRequiredVariables();
}

void OrderedBody::print(std::ostream& out) const {
    // Without the statistics option nothing is written, so callers need no check of their own.
    if (!statsGrounding) return;
    out << "               Ordered Body:\n               ";
    for (int pos = 0; pos < literalCount; ++pos) {
        if (pos > 0) out << ", ";
        out << literalAt(pos);
    }
    out << std::endl;
}
