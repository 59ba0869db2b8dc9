// The "-OGo2" ordering: greedy choice of the next literal by class and, among
// ordinary literals with unbound arguments, by an estimated join size computed from
// the atom index's distinct-value counts.
#include <algorithm>
#include <iostream>

#include "core/option_cells.h"
#include "core/text_forms.h"
#include "grounding/atom_index.h"
#include "grounding/body_literals.h"
#include "grounding/grounding_messages.h"
#include "grounding/ordered_body.h"

namespace {

// The cost-based ordering's view of the variables while it picks literals.
struct VariableDomains {
    std::vector<uint8_t> bound;         // bound by a literal picked so far
    std::vector<unsigned> occurrences;  // in positive non-aggregate literals with arguments
    std::vector<double> initial;        // largest distinct-value estimate over its positions
    std::vector<double> current;        // estimate after the literals picked so far
};

}  // namespace

/*
 * Fills positions 0, 1, ... of the ordering range one by one with the best
 * remaining literal: the smallest class (bound tests first, then joins, ready
 * aggregates, generators, comparisons, open negations, unready aggregates); among
 * joins the smallest estimated cost, where every variable's domain is the largest
 * distinct-value count at its positions and shrinks as literals bind it. Stops with
 * an error when only aggregates that wait for each other's assignments remain.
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
    auto classOf = [&](int literal) {
        const TLITERAL<ATOM>& l = body[size_t(literal)];
        if (l.atom.isAggregate()) return isReady(literal) ? 4 : 8;
        const unsigned arity = l.atom.getArity();
        const unsigned boundCount = boundArguments(l.atom);
        if (isBuiltin(l.atom)) {
            const unsigned predicate = l.atom.getPredicate();
            if (boundCount >= 2 ||
                ((predicate == INT_PREDICATE || predicate == SUCC_PREDICATE) && boundCount >= 1))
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
            if (aux && context_.solved[aux->getPredicate()] == 1 &&
                context_.noUndefined[aux->getPredicate()] == 1) {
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
                index.buildPredicate(l.atom.getAggregate().getFunction()->conjunction[0], 0, 1, 1,
                                     *context_.store);
            const AGGREGATEATOM& aggregate = l.atom.getAggregate();
            if (!l.negative && aggregate.assignment && aggregate.lowerGuard.isVariable())
                d.bound[aggregate.lowerGuard.index] = 1;
        }
    }
    if (!cannotMatch && statsGrounding) print(std::cerr);
}
