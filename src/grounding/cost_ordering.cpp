// The "-OGo2" ordering: greedy choice of the next literal by class and, among
// ordinary literals with unbound arguments, by an estimated join size computed from
// the atom index's distinct-value counts.
#include <algorithm>
#include <functional>
#include <iostream>
#include <queue>

#include "core/option_cells.h"
#include "core/text_forms.h"
#include "grounding/atom_index.h"
#include "grounding/body_literals.h"
#include "grounding/grounding_messages.h"
#include "grounding/ordered_body.h"

namespace {

// Literal classes: a smaller class goes first.
enum LiteralClass : int {
    BOUND_BUILTIN = 0,      // built-in with two bound arguments, or #int/#succ with one
    BOUND_POSITIVE = 1,     // positive ordinary literal, every argument bound
    BOUND_NEGATIVE = 2,     // negative literal, every argument bound
    JOIN = 3,               // positive ordinary literal with an unbound argument (by cost)
    READY_AGGREGATE = 4,    // aggregate whose required variables are bound
    GENERATOR = 5,          // generating built-in not in class 0
    COMPARISON = 6,         // comparison not in class 0
    OPEN_NEGATION = 7,      // negative literal with an unbound argument
    UNREADY_AGGREGATE = 8,  // aggregate that waits for a variable
    CLASS_COUNT = 9
};

// The cost-based ordering's view of the variables while it picks literals.
struct VariableDomains {
    std::vector<uint8_t> bound;         // bound by a literal picked so far
    std::vector<unsigned> occurrences;  // in positive non-aggregate literals with arguments
    std::vector<double> initial;        // largest distinct-value estimate over its positions
    std::vector<double> current;        // estimate after the literals picked so far
};

// The literals not yet picked, grouped by class, each class answering "the one at
// the lowest position". Entries are (position, literal) in min-heaps; one whose
// literal has moved, changed class or been picked is stale and dropped on sight.
class ClassQueues {
  public:
    ClassQueues(const std::vector<int>& position, const std::vector<int>& classOf)
        : position_(position), classOf_(classOf) {}

    void add(int literal) {
        const int c = classOf_[size_t(literal)];
        queues_[c].emplace(position_[size_t(literal)], literal);
        ++counts_[c];
    }
    // After the literal's position changed (its class is unchanged).
    void moved(int literal) {
        queues_[classOf_[size_t(literal)]].emplace(position_[size_t(literal)], literal);
    }
    // After the literal's class changed from `from`.
    void reclassified(int literal, int from) {
        --counts_[from];
        add(literal);
    }
    void picked(int literal) { --counts_[classOf_[size_t(literal)]]; }
    int smallestClass() const {
        int c = 0;
        while (c < CLASS_COUNT && counts_[c] == 0) ++c;
        return c;
    }
    // The lowest position at or after `first` holding a literal of class c.
    int firstPosition(int c, int first) {
        auto& queue = queues_[c];
        for (;;) {
            const auto [pos, literal] = queue.top();
            if (pos >= first && position_[size_t(literal)] == pos && classOf_[size_t(literal)] == c) return pos;
            queue.pop();
        }
    }

  private:
    using Entry = std::pair<int, int>;
    const std::vector<int>& position_;
    const std::vector<int>& classOf_;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> queues_[CLASS_COUNT];
    int counts_[CLASS_COUNT] = {};
};

}  // namespace

/*
 * Fills positions 0, 1, ... of the ordering range one by one with the best
 * remaining literal: the smallest class (bound tests first, then joins, ready
 * aggregates, generators, comparisons, open negations, unready aggregates); among
 * joins the smallest estimated cost, where every variable's domain is the largest
 * distinct-value count at its positions and shrinks as literals bind it. Stops with
 * an error when only aggregates that wait for each other's assignments remain.
 *
 * The choice equals a scan of all remaining literals at every step (the first of
 * the smallest class; among joins the last of the cheapest), but costs far less on
 * long bodies: a literal's class only changes when one of its variables becomes
 * bound, so classes are kept per literal and updated then, and each class yields
 * its lowest position from a queue. Only joins are compared by cost, by a scan; a
 * picked join binds a new variable, so there are at most as many scans as variables.
 */
void OrderedBody::orderByCost() {
    const int end = rangeEnd();
    if (!(status == HAS_AGGREGATE || end > 1)) return;
    const size_t m = size_t(maxVariable + 1);
    VariableDomains d{
        std::vector<uint8_t>(m, 0), std::vector<unsigned>(m, 0), std::vector<double>(m, 0.0), {}};
    ATOMINDEX& index = *context_.atomIndex;
    auto distinct = [&](const ATOM& atom, unsigned j) {
        return index.distinctValues(atom.getPredicate(), j);
    };

    for (int pos = 0; pos < literalCount; ++pos) {
        const TLITERAL<ATOM>& literal = literalAt(pos);
        if (literal.negative || literal.atom.isAggregate() || literal.atom.getArity() == 0) continue;
        const bool builtin = isBuiltin(literal.atom);
        forEachVariable(literal.atom, [&](unsigned j, int v) {
            ++d.occurrences[size_t(v)];
            if (!builtin && !index.isBuilt(literal.atom.getPredicate()))
                index.buildPredicate(literal, open[size_t(order[size_t(pos)])],
                                     predicateSize(order[size_t(pos)]), 0, *context_.store);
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
            if (!d.bound[size_t(v)] && contains(aux->getParams(), TERM::variable(unsigned(v))))
                auxUnbound = true;
        }
        const unsigned auxPredicate = aux->getPredicate();
        return !auxUnbound && context_.solved[auxPredicate] && context_.noUndefined[auxPredicate] == 1;
    };
    auto classify = [&](int literal) -> int {
        const TLITERAL<ATOM>& l = body[size_t(literal)];
        if (l.atom.isAggregate()) return isReady(literal) ? READY_AGGREGATE : UNREADY_AGGREGATE;
        const unsigned arity = l.atom.getArity();
        const unsigned boundCount = boundArguments(l.atom);
        if (isBuiltin(l.atom)) {
            const unsigned predicate = l.atom.getPredicate();
            if (boundCount >= 2 ||
                ((predicate == INT_PREDICATE || predicate == SUCC_PREDICATE) && boundCount >= 1))
                return BOUND_BUILTIN;
            return predicate > LAST_COMPARISON ? GENERATOR : COMPARISON;
        }
        if (!l.negative) return boundCount == arity ? BOUND_POSITIVE : JOIN;
        return boundCount == arity ? BOUND_NEGATIVE : OPEN_NEGATION;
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

    // Per variable, the range literals whose class reads it: the arguments of an
    // ordinary or built-in literal, the required variables of an aggregate.
    std::vector<std::vector<int>> readers(m);
    std::vector<int> classOf(size_t(literalCount), -1);
    ClassQueues candidates(position, classOf);
    for (int pos = 0; pos < end; ++pos) {
        const int literal = order[size_t(pos)];
        const ATOM& atom = body[size_t(literal)].atom;
        if (atom.isAggregate()) {
            for (int v : requiredVariables[size_t(literal)]) readers[size_t(v)].push_back(literal);
        } else {
            forEachVariable(atom, [&](unsigned, int v) { readers[size_t(v)].push_back(literal); });
        }
        classOf[size_t(literal)] = classify(literal);
        candidates.add(literal);
    }
    int i = 0;  // the position being filled
    auto bind = [&](int v) {
        if (d.bound[size_t(v)]) return;
        d.bound[size_t(v)] = 1;
        for (int literal : readers[size_t(v)]) {
            if (position[size_t(literal)] <= i) continue;
            const int from = classOf[size_t(literal)];
            classOf[size_t(literal)] = classify(literal);
            if (classOf[size_t(literal)] != from) candidates.reclassified(literal, from);
        }
    };

    for (; i < end; ++i) {
        const int bestClass = candidates.smallestClass();
        int best = -1;
        if (bestClass == JOIN) {
            for (int j = i; j < end; ++j) {
                if (classOf[size_t(order[size_t(j)])] != JOIN) continue;
                if (best < 0 || better(order[size_t(j)], order[size_t(best)])) best = j;
            }
        } else {
            best = candidates.firstPosition(bestClass, i);
        }
        if (bestClass == UNREADY_AGGREGATE) {
            const TLITERAL<ATOM>& l = literalAt(best);
            const ATOM* aux = auxiliaryAtom(l.atom);
            if (aux && context_.solved[aux->getPredicate()] == 1 &&
                context_.noUndefined[aux->getPredicate()] == 1) {
                std::cerr << CYCLIC_ASSIGNMENT << l.atom.getAggregate().lowerGuard.index << " in "
                          << (l.negative ? "not " : "") << l.atom << std::endl;
                status = ERROR;
            }
            return;
        }
        const int chosen = order[size_t(best)];
        const int displaced = order[size_t(i)];
        std::swap(order[size_t(i)], order[size_t(best)]);
        position[size_t(chosen)] = i;
        position[size_t(displaced)] = best;
        candidates.picked(chosen);
        if (displaced != chosen) candidates.moved(displaced);
        const TLITERAL<ATOM>& l = body[size_t(chosen)];
        if (!l.negative && !l.atom.isAggregate() && l.atom.getArity() > 0) {
            const bool builtin = isBuiltin(l.atom);
            forEachVariable(l.atom, [&](unsigned j, int v) {
                const double x = builtin ? 1.0 : distinct(l.atom, j);
                d.current[size_t(v)] = x * d.current[size_t(v)] / d.initial[size_t(v)];
            });
            forEachVariable(l.atom, [&](unsigned, int v) { bind(v); });
        } else if (l.atom.isAggregate()) {
            if (const ATOM* aux = auxiliaryAtom(l.atom); aux && !index.isBuilt(aux->getPredicate()))
                index.buildPredicate(l.atom.getAggregate().getFunction()->conjunction[0], 0, 1, 1,
                                     *context_.store);
            const AGGREGATEATOM& aggregate = l.atom.getAggregate();
            if (!l.negative && aggregate.assignment && aggregate.lowerGuard.isVariable())
                bind(int(aggregate.lowerGuard.index));
        }
    }
    if (!cannotMatch && statsGrounding) print(std::cerr);
}
