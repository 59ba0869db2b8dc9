// The plain choice ("-OH-"): the first possibly-true literal found by walking the
// ground rules, moving on circularly at each later choice of the same choice point.
#include "core/option_cells.h"
#include "generator/choice_points.h"

void MODEL_GENERATOR::PT::start(MODEL_GENERATOR* g, const GINTERPRET* interpretation) {
    generator = g;
    I = interpretation;
    negativeMode = negativePT;
    exhausted = !findNext(0);
}

bool MODEL_GENERATOR::PT::findFrom(uint32_t first, uint32_t last) {
    for (uint32_t r = first; r < last; ++r) {
        if (findPT(r)) return true;
    }
    return false;
}

bool MODEL_GENERATOR::PT::findPT(uint32_t ruleIndex) {
    const GroundRule& r = generator->rule(ruleIndex);
    if (r.satisfied != 0 || r.undefinedPositiveBody != 0) return false;
    if (negativeMode && r.body) {
        for (auto l = r.body->firstNegative(); l != r.body->end(); ++l) {
            if (I->values[l->atom.getIndex()] == UNDEFINED) {
                currentRule = ruleIndex;
                negativePosition = uint32_t(l - r.body->begin());
                inHead = false;
                return true;
            }
        }
    }
    const TDISJUNCTION<GATOM>& head = *r.head;
    for (uint32_t p = 0; p < head.size(); ++p) {
        if (I->values[head[p].getIndex()] == UNDEFINED) {
            currentRule = ruleIndex;
            headPosition = p;
            inHead = true;
            return true;
        }
    }
    return false;
}

void MODEL_GENERATOR::PT::advance() {
    const GroundRule& r = generator->rule(currentRule);
    if (inHead) {
        for (uint32_t p = headPosition + 1; p < r.head->size(); ++p) {
            if (I->values[(*r.head)[p].getIndex()] == UNDEFINED) {
                headPosition = p;
                return;
            }
        }
    } else {
        for (uint32_t p = negativePosition + 1; p < r.body->size(); ++p) {
            if (I->values[(*r.body)[p].atom.getIndex()] == UNDEFINED) {
                negativePosition = p;
                return;
            }
        }
    }
    exhausted = !findNext(currentRule + 1);
}

bool MODEL_GENERATOR::PT::findNext(uint32_t first) {
    const uint32_t rules = uint32_t(generator->groundRules->size());
    if (findFrom(first, rules) || (first != 0 && findFrom(0, rules))) return true;
    // Head atoms alone ("--pospts") can leave must-be-true atoms that only a
    // negative literal can settle; then negative literals are taken as well.
    if (negativeMode || I->mbtCount == 0) return false;
    negativeMode = true;
    return findFrom(0, rules);
}

TLITERAL<GATOM> MODEL_GENERATOR::PT::literal() const {
    const GroundRule& r = generator->rule(currentRule);
    if (inHead) return TLITERAL<GATOM>(false, (*r.head)[headPosition]);
    return TLITERAL<GATOM>(true, (*r.body)[negativePosition].atom);
}
