// Placement of built-in literals behind the literals that bind their variables
// ("-OGo1"), and the check of the written order ("-OGo0").
#include <iostream>

#include "core/exit_routines.h"
#include "grounding/body_literals.h"
#include "grounding/grounding_messages.h"
#include "grounding/ordered_body.h"

/*
 * Walks the positions of the ordering range with a state per variable (unseen,
 * bound, bound by a built-in). A comparison must find its variables bound, a
 * generating built-in tolerates one unbound variable. With fix 1 a built-in that
 * does not is moved later, past the literals that supply its variables; with fix 0
 * an unbound comparison ends the run.
 */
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
            forEachVariable(
                next, [&](unsigned, int v) { nextHasBuiltinBound |= state[size_t(v)] == BOUND_BY_BUILTIN; });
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
