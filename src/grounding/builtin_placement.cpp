// Placement of built-in literals behind the literals that bind their variables
// ("-OGo1"), and the check of the written order ("-OGo0").
#include <iostream>

#include "core/exit_routines.h"
#include "grounding/body_literals.h"
#include "grounding/grounding_messages.h"
#include "grounding/ordered_body.h"

namespace {

enum : uint8_t { UNSEEN, BOUND, BOUND_BY_BUILTIN };
constexpr int NONE = -1;

bool isComparison(const ATOM& atom) {
    return !atom.isAggregate() && isBuiltin(atom) && atom.getPredicate() <= LAST_COMPARISON;
}

// The positions 0 .. end-1 as a doubly linked list of literal indices, so that a
// built-in moves past any number of literals in constant time. Each comparison
// also caches the first non-comparison literal after it: moving comparisons never
// changes that answer for the others, moving any other literal invalidates all of
// them (a new epoch).
class PlacementList {
  public:
    PlacementList(const std::vector<int>& order, int end, size_t literalCount) : node(literalCount) {
        for (int pos = 0; pos < end; ++pos) {
            const int literal = order[size_t(pos)];
            node[size_t(literal)].prev = pos > 0 ? order[size_t(pos - 1)] : NONE;
            node[size_t(literal)].next = pos + 1 < end ? order[size_t(pos + 1)] : NONE;
        }
        head = end > 0 ? order[0] : NONE;
        tail = end > 0 ? order[size_t(end - 1)] : NONE;
    }

    int first() const { return head; }
    int last() const { return tail; }
    int next(int literal) const { return node[size_t(literal)].next; }

    // Takes literal out and puts it right after anchor.
    void moveAfter(int literal, int anchor) {
        Node& moved = node[size_t(literal)];
        (moved.prev == NONE ? head : node[size_t(moved.prev)].next) = moved.next;
        (moved.next == NONE ? tail : node[size_t(moved.next)].prev) = moved.prev;
        Node& before = node[size_t(anchor)];
        moved.prev = anchor;
        moved.next = before.next;
        (before.next == NONE ? tail : node[size_t(before.next)].prev) = literal;
        before.next = literal;
        moved.skipEpoch = NONE;
    }

    // The next literal at or after start that is not a comparison, NONE at the end.
    int skipComparisons(int start, const BODY& body) {
        int literal = start;
        int found = NONE;
        skipPath.clear();
        while (literal != NONE) {
            const Node& at = node[size_t(literal)];
            if (!isComparison(body[size_t(literal)].atom)) {
                found = literal;
                break;
            }
            if (at.skipEpoch == epoch) {
                found = at.skipTarget;
                break;
            }
            skipPath.push_back(literal);
            literal = at.next;
        }
        for (int comparison : skipPath) {
            node[size_t(comparison)].skipTarget = found;
            node[size_t(comparison)].skipEpoch = epoch;
        }
        return found;
    }

    // A literal other than a comparison moved: every cached skip may be stale.
    void invalidateSkips() { ++epoch; }

    void writeTo(std::vector<int>& order, std::vector<int>& position) const {
        int pos = 0;
        for (int literal = head; literal != NONE; literal = next(literal), ++pos) {
            order[size_t(pos)] = literal;
            position[size_t(literal)] = pos;
        }
    }

  private:
    struct Node {
        int prev = NONE;        // literal before this one, NONE at the front
        int next = NONE;        // literal after this one, NONE at the back
        int skipTarget = NONE;  // comparisons: first non-comparison after it, NONE for the end
        int skipEpoch = NONE;   // epoch in which skipTarget was found, NONE for never
    };
    std::vector<Node> node;  // per literal index
    std::vector<int> skipPath;  // scratch of skipComparisons
    int head = NONE;            // literal at position 0
    int tail = NONE;            // literal at position end-1
    int epoch = 0;              // current skip epoch
};

}  // namespace

/*
 * Walks the positions of the ordering range with a state per variable (unseen,
 * bound, bound by a built-in). A comparison must find its variables bound, a
 * generating built-in tolerates one unbound variable. With fix 1 a built-in that
 * does not is moved later, past the literals that supply its variables (a literal
 * it passes resets the variables it supplies to unseen, so the walk, which goes on
 * at the literal that took the built-in's place, sees them bound by that literal);
 * with fix 0 an unbound comparison ends the run. A moving comparison is only
 * affected by the literals that are not comparisons, so it jumps over runs of
 * comparisons; this keeps a long run of comparisons written before their binder
 * linear instead of quadratic.
 */
void OrderedBody::checkBuiltinBindings(int fix) {
    std::vector<uint8_t> state(size_t(maxVariable + 1), UNSEEN);
    PlacementList list(order, rangeEnd(), body.size());
    int unbound = 0;
    // Passing a literal that supplies variables: the ones a built-in claimed count as missing again.
    auto release = [&](const ATOM& passed) {
        forEachVariable(passed, [&](unsigned, int v) {
            if (state[size_t(v)] == BOUND_BY_BUILTIN) {
                state[size_t(v)] = UNSEEN;
                --unbound;
            }
        });
    };
    bool moved = false;
    for (int literal = list.first(); literal != NONE;) {
        const ATOM& atom = body[size_t(literal)].atom;
        const int following = list.next(literal);
        if (atom.isAggregate()) {
            literal = following;
            continue;
        }
        if (!isBuiltin(atom)) {
            forEachVariable(atom, [&](unsigned, int v) { state[size_t(v)] = BOUND; });
            literal = following;
            continue;
        }
        const bool comparison = atom.getPredicate() <= LAST_COMPARISON;
        unbound = 0;
        forEachVariable(atom, [&](unsigned, int v) {
            if (state[size_t(v)] == UNSEEN) {
                state[size_t(v)] = BOUND_BY_BUILTIN;
                ++unbound;
            }
        });
        auto tolerated = [&] { return comparison ? unbound == 0 : unbound <= 1; };
        if (tolerated()) {
            literal = following;
            continue;
        }
        if (fix == 0) {
            if (comparison) {
                std::cerr << UNBOUND_COMPARISON << "\n" << CANNOT_COMPENSATE << std::endl;
                quit(1);
            }
            literal = following;
            continue;
        }
        int lastPassed = literal;
        if (comparison) {
            // Comparisons in between supply nothing; at the end it goes last.
            for (int next = following;;) {
                const int supplier = list.skipComparisons(next, body);
                if (supplier == NONE) {
                    lastPassed = list.last();
                    break;
                }
                const ATOM& passed = body[size_t(supplier)].atom;
                if (!passed.isAggregate()) release(passed);
                lastPassed = supplier;
                if (tolerated()) break;
                next = list.next(supplier);
            }
        } else {
            for (int next = following; next != NONE; next = list.next(next)) {
                const ATOM& passed = body[size_t(next)].atom;
                if (passed.isAggregate()) {
                    lastPassed = next;
                    continue;
                }
                bool claimed = false;
                forEachVariable(passed, [&](unsigned, int v) { claimed |= state[size_t(v)] == BOUND_BY_BUILTIN; });
                // It must not pass a built-in that relies on what an earlier built-in generates.
                if (isBuiltin(passed) && claimed) break;
                if (!isBuiltin(passed)) release(passed);
                lastPassed = next;
                if (tolerated()) break;
            }
        }
        if (lastPassed != literal) {
            list.moveAfter(literal, lastPassed);
            if (!comparison) list.invalidateSkips();
            moved = true;
        }
        // Either way the walk goes on at the literal that followed the built-in.
        literal = following;
    }
    if (moved) list.writeTo(order, position);
}
