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

bool MODEL_GENERATOR::PT::findPT(uint32_t r) {
    const RuleTable& rules = generator->ruleTable;
    const RuleState& c = rules.state[r];
    if (c.satisfied != 0 || c.undefinedPositiveBody != 0) return false;
    if (negativeMode) {
        for (const uint32_t* b = rules.positiveEnd(r); b != rules.bodyEnd(r); ++b) {
            if (I->values[*b] == UNDEFINED) {
                currentRule = r;
                position = uint32_t(b - rules.atoms.data());
                inHead = false;
                return true;
            }
        }
    }
    for (const uint32_t* h = rules.head(r); h != rules.headEnd(r); ++h) {
        if (I->values[*h] == UNDEFINED) {
            currentRule = r;
            position = uint32_t(h - rules.atoms.data());
            inHead = true;
            return true;
        }
    }
    return false;
}

void MODEL_GENERATOR::PT::advance() {
    const RuleTable& rules = generator->ruleTable;
    // The next literal of the same kind in the current rule.
    const uint32_t end = inHead ? rules.shape[currentRule].headEnd : rules.shape[currentRule].end;
    for (uint32_t p = position + 1; p < end; ++p) {
        if (I->values[rules.atoms[p]] == UNDEFINED) {
            position = p;
            return;
        }
    }
    exhausted = !findNext(currentRule + 1);
}

bool MODEL_GENERATOR::PT::findNext(uint32_t first) {
    const uint32_t rules = uint32_t(generator->ruleTable.state.size());
    if (findFrom(first, rules) || (first != 0 && findFrom(0, rules))) return true;
    // Head atoms alone ("--pospts") can leave must-be-true atoms that only a
    // negative literal can settle; then negative literals are taken as well.
    if (negativeMode || I->mbtCount == 0) return false;
    negativeMode = true;
    return findFrom(0, rules);
}

TLITERAL<GATOM> MODEL_GENERATOR::PT::literal() const {
    return TLITERAL<GATOM>(!inHead, GATOM(generator->ruleTable.atoms[position]));
}
