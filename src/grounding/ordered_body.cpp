#include "grounding/ordered_body.h"

#include <algorithm>
#include <climits>
#include <iostream>

#include "core/aggregate_atom.h"
#include "core/exit_routines.h"
#include "core/option_cells.h"
#include "core/predicate_names.h"
#include "core/text_forms.h"
#include "grounding/atom_index.h"
#include "grounding/cell.h"
#include "grounding/grounding_messages.h"

namespace {

constexpr unsigned LAST_COMPARISON = 5;  // "==" .. ">=" are predicates 0 to 5
constexpr unsigned INT_PREDICATE = 6;
constexpr unsigned SUCC_PREDICATE = 7;

bool isBuiltin(const ATOM& atom) { return atom.getType() == PREDICATE_NAMES::BUILTIN_PREDICATE; }

// The auxiliary atom of an aggregate: the first literal of its function's conjunction.
const ATOM* auxiliaryAtom(const ATOM& aggregate) {
    const AGGREGATEFUNCTION* f = aggregate.getAggregate().getFunction();
    return f && !f->conjunction.empty() ? &f->conjunction[0].atom : nullptr;
}

template <class VISIT>
void forEachVariable(const ATOM& atom, VISIT&& visit) {
    for (unsigned j = 0, n = atom.getArity(); j < n; ++j) {
        if (atom.getParam(j).isVariable()) visit(j, int(atom.getParam(j).index));
    }
}

}  // namespace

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
        const bool closed = exit || literal.negative || type == PREDICATE_NAMES::EDB_PREDICATE ||
                            type == PREDICATE_NAMES::BUILTIN_PREDICATE || context_.solved[predicate];
        if (!closed) {
            open[size_t(i)] = 1;
            lastOpenLiteral = i;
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
    if (aggregate.upperGuard.isVariable() && aggregate.upperGuard != aggregate.lowerGuard)
        count(int(aggregate.upperGuard.index));
    if (const ATOM* aux = auxiliaryAtom(atom)) forEachVariable(*aux, [&](unsigned, int v) { count(v); });
}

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
// then checks or orders as the options say.
void OrderedBody::layOut() {
    const bool keepWritten = optBodyReordering == 0;
    int placed = 0;  // literals placed in the leading block so far
    auto place = [&](int literal, int at) {
        order[size_t(at)] = literal;
        position[size_t(literal)] = at;
    };
    for (int i = 0; i < positiveCount; ++i) {
        const int c = i - parkedCount;
        const unsigned size = predicateSize(i);
        if (size == 0) {
            cannotMatch = 1;
            const bool deltaWithFollowers = i == deltaLiteral && mode[size_t(i)] == MODE_DELTA && i != lastOpenLiteral;
            if (!deltaWithFollowers) {
                giveUp = 1;
                return;
            }
            if (keepWritten) {
                place(i, c);
            } else if (isParked(i)) {
                place(i, positiveCount - 1 - parkedCount);
                ++parkedCount;
            } else {
                for (int pos = placed; pos > 0; --pos) place(order[size_t(pos - 1)], pos);
                place(i, 0);
                ++placed;
            }
        } else if (keepWritten) {
            place(i, c);
            ++placed;
        } else if (isParked(i)) {
            place(i, positiveCount - 1 - parkedCount);
            ++parkedCount;
        } else {
            int pos = c;
            while (pos > 0 && predicateSize(order[size_t(pos - 1)]) > size) {
                place(order[size_t(pos - 1)], pos);
                --pos;
            }
            place(i, pos);
            ++placed;
        }
        if (i == deltaLiteral) deltaSize = size;
    }
    for (int i = positiveCount; i < literalCount; ++i) place(i, i);
    if (keepWritten) {
        const bool hasBuiltin = std::any_of(body.begin(), body.end(), [](const TLITERAL<ATOM>& l) {
            return !l.atom.isAggregate() && isBuiltin(l.atom);
        });
        if (hasBuiltin) checkBuiltinBindings(0);
    }
    fillRequiredVariables();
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
                if (!contains(f->variables, TERM::variable(unsigned(v)))) required.push_back(v);
            });
        }
        std::sort(required.begin(), required.end());
        required.erase(std::unique(required.begin(), required.end()), required.end());
    }
}

void OrderedBody::checkBuiltinBindings(int fix) {
    enum : uint8_t { UNSEEN, BOUND, BOUND_BY_BUILTIN };
    std::vector<uint8_t> state(size_t(maxVariable + 1), UNSEEN);
    const int end = rangeEnd();
    int i = 0;
    while (i < end) {
        const ATOM& atom = literalAt(i).atom;
        if (atom.isAggregate()) {
            ++i;
            continue;
        }
        if (!isBuiltin(atom)) {
            forEachVariable(atom, [&](unsigned, int v) { state[size_t(v)] = BOUND; });
            ++i;
            continue;
        }
        const bool comparison = atom.getPredicate() <= LAST_COMPARISON;
        int unbound = 0;
        forEachVariable(atom, [&](unsigned, int v) {
            if (state[size_t(v)] == UNSEEN) {
                state[size_t(v)] = BOUND_BY_BUILTIN;
                ++unbound;
            }
        });
        auto tolerated = [&] { return comparison ? unbound == 0 : unbound <= 1; };
        if (tolerated()) {
            ++i;
            continue;
        }
        if (fix == 0) {
            if (comparison) {
                std::cerr << UNBOUND_COMPARISON << "\n" << CANNOT_COMPENSATE << std::endl;
                quit(1);
            }
            ++i;
            continue;
        }
        const int builtin = order[size_t(i)];
        int pos = i;
        while (pos + 1 < end) {
            const int nextLiteral = order[size_t(pos + 1)];
            const ATOM& next = body[size_t(nextLiteral)].atom;
            const bool nextBuiltin = !next.isAggregate() && isBuiltin(next);
            bool nextHasBuiltinBound = false;
            forEachVariable(next, [&](unsigned, int v) {
                nextHasBuiltinBound |= state[size_t(v)] == BOUND_BY_BUILTIN;
            });
            if (!comparison && nextBuiltin && nextHasBuiltinBound) break;
            const bool nextOrdinary = !nextBuiltin && !next.isAggregate();
            const bool nextGenerating = nextBuiltin && next.getPredicate() > LAST_COMPARISON;
            if (nextOrdinary || (comparison && nextGenerating)) {
                forEachVariable(next, [&](unsigned, int v) {
                    if (state[size_t(v)] == BOUND_BY_BUILTIN) {
                        state[size_t(v)] = UNSEEN;
                        --unbound;
                    }
                });
            }
            order[size_t(pos)] = nextLiteral;
            position[size_t(nextLiteral)] = pos;
            ++pos;
            if (tolerated()) break;
        }
        order[size_t(pos)] = builtin;
        position[size_t(builtin)] = pos;
        if (pos == i) ++i;
    }
}

namespace {

// The cost-based ordering's view of the variables while it picks literals.
struct VariableDomains {
    std::vector<uint8_t> bound;        // bound by a literal picked so far
    std::vector<unsigned> occurrences;  // in positive non-aggregate literals with arguments
    std::vector<double> initial;       // largest distinct-value estimate over its positions
    std::vector<double> current;       // estimate after the literals picked so far
};

}  // namespace

void OrderedBody::orderByCost() {
    const int end = rangeEnd();
    if (!(status == HAS_AGGREGATE || end > 1)) return;
    const size_t m = size_t(maxVariable + 1);
    VariableDomains d{std::vector<uint8_t>(m, 0), std::vector<unsigned>(m, 0), std::vector<double>(m, 0.0), {}};
    ATOMINDEX& index = *context_.atomIndex;
    auto distinct = [&](const ATOM& atom, unsigned j) { return index.distinctValues(atom.getPredicate(), j); };

    for (int pos = 0; pos < literalCount; ++pos) {
        const TLITERAL<ATOM>& literal = literalAt(pos);
        if (literal.negative || literal.atom.isAggregate() || literal.atom.getArity() == 0) continue;
        const bool builtin = isBuiltin(literal.atom);
        forEachVariable(literal.atom, [&](unsigned j, int v) {
            ++d.occurrences[size_t(v)];
            if (!builtin && !index.isBuilt(literal.atom.getPredicate()))
                index.buildPredicate(literal, open[size_t(order[size_t(pos)])], predicateSize(order[size_t(pos)]), 0,
                                     *context_.store);
            const double x = builtin ? double(maxInt) : distinct(literal.atom, j);
            d.initial[size_t(v)] = std::max(d.initial[size_t(v)], x);
        });
    }
    d.current = d.initial;

    auto boundArguments = [&](const ATOM& atom) {
        unsigned count = 0;
        for (unsigned j = 0; j < atom.getArity(); ++j) {
            const TERM& t = atom.getParam(j);
            if (!t.isVariable() || d.bound[t.index]) ++count;
        }
        return count;
    };
    auto isReady = [&](int literal) {
        const ATOM& atom = body[size_t(literal)].atom;
        int unboundRequired = 0;
        for (int v : requiredVariables[size_t(literal)]) unboundRequired += d.bound[size_t(v)] ? 0 : 1;
        if (unboundRequired == 0) return true;
        if (unboundRequired != 1 || !atom.getAggregate().assignment) return false;
        const ATOM* aux = auxiliaryAtom(atom);
        if (!aux) return false;
        bool auxUnbound = false;
        for (int v : requiredVariables[size_t(literal)]) {
            if (!d.bound[size_t(v)] && aux->getParams() && contains(*aux->getParams(), TERM::variable(unsigned(v))))
                auxUnbound = true;
        }
        const unsigned auxPredicate = aux->getPredicate();
        return !auxUnbound && context_.solved[auxPredicate] && context_.noUndefined[auxPredicate] == 1;
    };
    auto classOf = [&](int literal) {
        const TLITERAL<ATOM>& l = body[size_t(literal)];
        if (l.atom.isAggregate()) return isReady(literal) ? 4 : 8;
        const unsigned arity = l.atom.getArity();
        const unsigned boundCount = boundArguments(l.atom);
        if (isBuiltin(l.atom)) {
            const unsigned predicate = l.atom.getPredicate();
            if (boundCount >= 2 || ((predicate == INT_PREDICATE || predicate == SUCC_PREDICATE) && boundCount >= 1))
                return 0;
            return predicate > LAST_COMPARISON ? 5 : 6;
        }
        if (!l.negative) return boundCount == arity ? 1 : 3;
        return boundCount == arity ? 2 : 7;
    };
    auto estimateJoinSize = [&](int literal) {
        const ATOM& atom = body[size_t(literal)].atom;
        double cost = double(predicateSize(literal));
        forEachVariable(atom, [&](unsigned j, int v) {
            const double initial = d.initial[size_t(v)];
            if (d.occurrences[size_t(v)] > 1) cost *= d.current[size_t(v)] / (initial * initial);
            if (d.bound[size_t(v)]) cost *= distinct(atom, j) / (initial * initial);
        });
        return cost;
    };
    auto better = [&](int candidate, int best) {
        const double a = estimateJoinSize(best);
        const double b = estimateJoinSize(candidate);
        if (b < a) return true;
        if (!(b == a)) return false;
        const unsigned sizeA = predicateSize(best);
        const unsigned sizeB = predicateSize(candidate);
        if (sizeB != sizeA) return sizeB < sizeA;
        const ATOM& atomA = body[size_t(best)].atom;
        const ATOM& atomB = body[size_t(candidate)].atom;
        return atomB.getArity() - boundArguments(atomB) >= atomA.getArity() - boundArguments(atomA);
    };

    for (int i = 0; i < end; ++i) {
        int best = i;
        int bestClass = classOf(order[size_t(i)]);
        for (int j = i + 1; j < end; ++j) {
            const int candidateClass = classOf(order[size_t(j)]);
            if (candidateClass < bestClass ||
                (candidateClass == 3 && bestClass == 3 && better(order[size_t(j)], order[size_t(best)]))) {
                best = j;
                bestClass = candidateClass;
            }
        }
        if (bestClass == 8) {
            const TLITERAL<ATOM>& l = literalAt(best);
            const ATOM* aux = auxiliaryAtom(l.atom);
            if (aux && context_.solved[aux->getPredicate()] == 1 && context_.noUndefined[aux->getPredicate()] == 1) {
                std::cerr << CYCLIC_ASSIGNMENT << l.atom.getAggregate().lowerGuard.index << " in "
                          << (l.negative ? "not " : "") << l.atom << std::endl;
                status = ERROR;
            }
            return;
        }
        const int chosen = order[size_t(best)];
        std::swap(order[size_t(i)], order[size_t(best)]);
        position[size_t(order[size_t(i)])] = i;
        position[size_t(order[size_t(best)])] = best;
        const TLITERAL<ATOM>& l = body[size_t(chosen)];
        if (!l.negative && !l.atom.isAggregate() && l.atom.getArity() > 0) {
            const bool builtin = isBuiltin(l.atom);
            forEachVariable(l.atom, [&](unsigned j, int v) {
                const double x = builtin ? 1.0 : distinct(l.atom, j);
                d.current[size_t(v)] = x * d.current[size_t(v)] / d.initial[size_t(v)];
            });
            forEachVariable(l.atom, [&](unsigned, int v) { d.bound[size_t(v)] = 1; });
        } else if (l.atom.isAggregate()) {
            if (const ATOM* aux = auxiliaryAtom(l.atom); aux && !index.isBuilt(aux->getPredicate()))
                index.buildPredicate(l.atom.getAggregate().getFunction()->conjunction[0], 0, 1, 1, *context_.store);
            const AGGREGATEATOM& aggregate = l.atom.getAggregate();
            if (!l.negative && aggregate.assignment && aggregate.lowerGuard.isVariable())
                d.bound[aggregate.lowerGuard.index] = 1;
        }
    }
    if (!cannotMatch && statsGrounding) print(std::cerr);
}

void OrderedBody::nextDeltaLiteral() {
    cannotMatch = 0;
    const int old = deltaLiteral;
    mode[size_t(old)] = MODE_COMMITTED;
    const unsigned a = predicateSize(old);
    if (a == 0) {
        giveUp = 1;
        cannotMatch = 1;
        return;
    }
    const bool reordering = optBodyReordering != 0;
    if (reordering && position[size_t(old)] < parkedStart()) {
        int pos = position[size_t(old)];
        if (a < deltaSize) {
            while (pos > 0 && predicateSize(order[size_t(pos - 1)]) > a) --pos;
        } else if (a > deltaSize) {
            while (pos + 1 < parkedStart() && predicateSize(order[size_t(pos + 1)]) < a) ++pos;
        }
        moveToPosition(old, pos);
    }
    int next = old + 1;
    while (next < literalCount && !open[size_t(next)]) ++next;
    deltaLiteral = next;
    mode[size_t(next)] = MODE_DELTA;
    const unsigned g = predicateSize(next);
    if (g == 0) {
        cannotMatch = 1;
        if (next == lastOpenLiteral) return;
        if (reordering && position[size_t(next)] < parkedStart()) moveToPosition(next, 0);
    } else if (reordering && position[size_t(next)] < parkedStart()) {
        int pos = position[size_t(next)];
        while (pos > 0 && predicateSize(order[size_t(pos - 1)]) > g) --pos;
        moveToPosition(next, pos);
    }
    deltaSize = g;
    cursor = 0;
    if (!cannotMatch) reorder();
    fillRequiredVariables();
}

void OrderedBody::print(std::ostream& out) const {
    if (!statsGrounding) return;
    out << "               Ordered Body:\n               ";
    for (int pos = 0; pos < literalCount; ++pos) {
        if (pos > 0) out << ", ";
        out << literalAt(pos);
    }
    out << std::endl;
}
