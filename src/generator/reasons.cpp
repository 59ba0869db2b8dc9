// Heights of values and conflicts, worked out from their reasons when a conflict
// asks for them (reasons.h).
#include "generator/reasons.h"

#include <cstdlib>

#include "generator/model_generator.h"

bool backjumpingEnabled() {
    const char* off = std::getenv("QUOLM_NO_BACKJUMP");
    return off == nullptr || *off == '\0';
}

void MODEL_GENERATOR::noteConflict(const Reason& reason) {
    notedConflict = reason;
    conflictNoted = true;
}

Height MODEL_GENERATOR::takeConflictHeight(const GINTERPRET& I) {
    const Height height = conflictNoted ? heightOf(notedConflict, level, I) : Height::upTo(level);
    conflictNoted = false;
    return height;
}

Height MODEL_GENERATOR::atomHeight(unsigned a, const GINTERPRET& I) {
    const uint32_t node = reasons.at(a, reasons.now(), I.values[a]).node;
    if (!reasons.known(node)) {
        reasonWalk.push_back(node);
        walkReasons(I);
    }
    return reasons.height(node);
}

// The values of the conflict's own level are undone right after it, so their
// heights are not kept: the conflict's height is the union of what its reason
// reaches through the rules and constraints that derived values at that level, and
// of the heights (kept) of the other values reached.
Height MODEL_GENERATOR::heightOf(const Reason& reason, unsigned at, const GINTERPRET& I) {
    if (at == 0) return Height();
    Height height;
    if (reason.kind != ReasonKind::RULE && reason.kind != ReasonKind::CONSTRAINT) {
        while (!reasonHeight(reason, at, I, height)) walkReasons(I);
        return height.within(at);
    }
    reasons.startVisits();
    auto reach = [&](uint32_t node) {
        if (!reasons.visit(node)) return;
        const ReasonRecords::Record& record = reasons.of(node);
        const ReasonKind kind = record.kind;
        if (!reasons.known(node) && record.level == at && (node & 1) == 0 &&
            (kind == ReasonKind::RULE || kind == ReasonKind::CONSTRAINT)) {
            levelWalk.push_back(node);
            return;
        }
        if (!reasons.known(node)) {
            reasonWalk.push_back(node);
            walkReasons(I);
        }
        height.add(reasons.height(node));
    };
    auto reachLiterals = [&](const Reason& r) {
        if (r.kind == ReasonKind::RULE)
            forAssignedLiterals(ruleTable.head(r.index), ruleTable.bodyEnd(r.index), r.asOf, I, reach);
        else
            forAssignedLiterals(constraintTable.begin(r.index), constraintTable.end(r.index), r.asOf, I, reach);
    };
    reachLiterals(reason);
    while (!levelWalk.empty()) {
        const uint32_t node = levelWalk.back();
        levelWalk.pop_back();
        reachLiterals(reasons.of(node).reason());
    }
    return height.within(at);
}

// Works out the heights of the nodes on reasonWalk, those they need first.
void MODEL_GENERATOR::walkReasons(const GINTERPRET& I) {
    while (!reasonWalk.empty()) {
        const uint32_t node = reasonWalk.back();
        if (reasons.known(node)) {
            reasonWalk.pop_back();
            continue;
        }
        const ReasonRecords::Record& record = reasons.of(node);
        Height height;
        if (record.level != 0 && !reasonHeight(record.reason(), record.level, I, height)) continue;
        if (node & 1) {
            // A changed value depends on the value it replaced as well.
            const uint32_t first = node - 1;
            if (!reasons.known(first)) {
                reasonWalk.push_back(first);
                continue;
            }
            height.add(reasons.height(first));
        }
        reasons.keep(node, height.within(record.level));
        reasonWalk.pop_back();
    }
}

// The height of `reason` for a value or conflict at level `at` (not yet bounded by
// it), or false after pushing on reasonWalk the nodes whose heights it still needs.
bool MODEL_GENERATOR::reasonHeight(const Reason& reason, unsigned at, const GINTERPRET& I, Height& height) {
    height = Height();
    switch (reason.kind) {
        case ReasonKind::EVERY_LEVEL:
            height = Height::upTo(at);
            return true;
        case ReasonKind::CHOICE:
            height = Height::only(at);
            return true;
        case ReasonKind::GIVEN:
            return true;  // kept with the assignment; never asked for again
        case ReasonKind::RULE:
            return literalsHeight(ruleTable.head(reason.index), ruleTable.bodyEnd(reason.index), reason.asOf, I,
                                  height);
        case ReasonKind::CONSTRAINT:
            return literalsHeight(constraintTable.begin(reason.index), constraintTable.end(reason.index),
                                  reason.asOf, I, height);
        case ReasonKind::UNSUPPORTED:
            return unsupportedHeight(reason.atom, reason.index, reason.asOf, at, I, height);
        case ReasonKind::SUPPORT: {
            bool known = unsupportedHeight(reason.atom, reason.index, reason.asOf, at, I, height);
            if (known && height.covers(Height::upTo(at))) return true;
            const uint32_t node = reasons.at(reason.atom, reason.asOf, I.values[reason.atom]).node;
            if (!reasons.known(node)) {
                reasonWalk.push_back(node);
                known = false;
            }
            Height rule;
            if (reason.index != NO_RULE) {
                known &= literalsHeight(ruleTable.head(reason.index), ruleTable.bodyEnd(reason.index), reason.asOf,
                                        I, rule);
            }
            if (!known) return false;
            height.add(reasons.height(node));
            height.add(rule);
            return true;
        }
    }
    return true;
}

// The union of the heights of the atoms of [begin, end) assigned at stamp t.
bool MODEL_GENERATOR::literalsHeight(const uint32_t* begin, const uint32_t* end, uint64_t t, const GINTERPRET& I,
                                     Height& height) {
    bool known = true;
    forAssignedLiterals(begin, end, t, I, [&](uint32_t node) {
        if (!reasons.known(node)) {
            reasonWalk.push_back(node);
            known = false;
        } else if (known) {
            height.add(reasons.height(node));
        }
    });
    return known;
}

// Why atom a had no supporting rule left but `except` at stamp t: the union, over
// the other rules, of the height of the lowest literal that kept each from
// supporting it (every level up to `at` when one did not).
bool MODEL_GENERATOR::unsupportedHeight(unsigned a, uint32_t except, uint64_t t, unsigned at, const GINTERPRET& I,
                                        Height& height) {
    const size_t walkMark = reasonWalk.size();
    const Height every = Height::upTo(at);
    bool known = true;
    for (uint32_t r : headOccurrences[a]) {
        if (r == except) continue;
        // A rule cannot support a once a positive body atom is false, a negative
        // body atom true or must-be-true, or another head atom true.
        bool blocked = false;
        bool ruleKnown = true;
        const Height* lowest = nullptr;
        auto consider = [&](uint32_t node) {
            blocked = true;
            if (!reasons.known(node)) {
                reasonWalk.push_back(node);
                ruleKnown = false;
            } else if (ruleKnown && (!lowest || reasons.height(node).deepest < lowest->deepest)) {
                lowest = &reasons.height(node);
            }
        };
        for (const uint32_t* h = ruleTable.head(r); h != ruleTable.headEnd(r); ++h) {
            if (*h == a) continue;
            const ReasonRecords::Held held = reasons.at(*h, t, I.values[*h]);
            if (isTrue(held.value)) consider(held.node);
        }
        for (const uint32_t* b = ruleTable.headEnd(r); b != ruleTable.positiveEnd(r); ++b) {
            const ReasonRecords::Held held = reasons.at(*b, t, I.values[*b]);
            if (held.value == FALSE) consider(held.node);
        }
        for (const uint32_t* b = ruleTable.positiveEnd(r); b != ruleTable.bodyEnd(r); ++b) {
            const ReasonRecords::Held held = reasons.at(*b, t, I.values[*b]);
            if (isTrue(held.value) || held.value == MUST_BE_TRUE) consider(held.node);
        }
        if (!blocked) {
            reasonWalk.resize(walkMark);
            height = every;
            return true;
        }
        if (!ruleKnown) {
            known = false;
            continue;
        }
        // The rules known so far may hold every level already (values kept from
        // being supported by completion or binary constraints often depend on
        // every level): the nodes still to be walked could add nothing.
        height.add(*lowest);
        if (height.covers(every)) {
            reasonWalk.resize(walkMark);
            return true;
        }
    }
    return known;
}
