#include "core/text_forms.h"

#include <cstdio>
#include <iomanip>

#include "core/aggregate_set.h"
#include "core/option_cells.h"

namespace {

// A guard, a weight or a level: variables and integers; other kinds write nothing.
void printNumberOrVariable(std::ostream& out, const TERM& term) {
    if (term.isVariable())
        out << "_" << term.index;
    else if (term.isInteger())
        out << term.getInt();
}

const char* comparison(bool inclusive) { return inclusive ? " <= " : " < "; }

}  // namespace

std::ostream& operator<<(std::ostream& out, const TERM& term) {
    switch (term.kind) {
        case TERM::VARIABLE:
            return out << "_" << term.index;
        case TERM::CONSTANT:
            return out << term.getName();
        case TERM::INTEGER:
            return out << term.getInt();
        case TERM::NULLCONST:
            return out << "NullConst";
    }
    return out;
}

std::ostream& operator<<(std::ostream& out, const ATOM& atom) {
    if (atom.isAggregate()) return out << atom.getAggregate();
    out << atom.getName();
    if (const std::span<const TERM> params = atom.getParams(); !params.empty()) {
        out << "(";
        print_list(out, params.begin(), params.end(), ",");
        out << ")";
    }
    return out;
}

std::ostream& operator<<(std::ostream& out, const AGGREGATEATOM& aggregate) {
    printNumberOrVariable(out, aggregate.lowerGuard);
    out << comparison(aggregate.lowerInclusive);
    if (const AGGREGATEFUNCTION* function = aggregate.getFunction()) out << *function;
    out << comparison(aggregate.upperInclusive);
    printNumberOrVariable(out, aggregate.upperGuard);
    return out;
}

std::ostream& operator<<(std::ostream& out, const AGGREGATEFUNCTION& function) {
    out << function.getKindName() << "{";
    const AGGREGATESET* set = function.getGroundSet();
    if (set && !set->empty()) {
        print_list(out, set->begin(), set->end(), ",");
    } else {
        print_list(out, function.variables.begin(), function.variables.end(), ",");
        out << " : ";
        if (!function.conjunction.empty()) out << function.conjunction[0].atom;
    }
    return out << "}";
}

std::ostream& operator<<(std::ostream& out, const std::pair<TERM, GATOM>& element) {
    return out << "<" << element.first << "," << element.second.getAtom() << ">";
}

std::ostream& operator<<(std::ostream& out, GATOM atom) {
    const ATOM& stored = atom.getAtom();
    if (printGroundAtomsAsIndex && !stored.isAggregate()) return out << atom.getIndex();
    return out << stored;
}

std::ostream& operator<<(std::ostream& out, const TIMER& timer) {
    if (timer.seconds < 0 || timer.microseconds < 0) return out << "TIMING ERROR.";
    return out << timer.seconds << "." << std::setfill('0') << std::setw(6) << timer.microseconds;
}

void printWeight(std::ostream& out, CostValue weight) {
    uint64_t magnitude = weight < 0 ? 0 - uint64_t(weight) : uint64_t(weight);
    if (weight < 0) out << "-";
    out << magnitude / 1000;
    if (unsigned fraction = unsigned(magnitude % 1000)) {
        char digits[4];
        std::snprintf(digits, sizeof digits, "%03u", fraction);
        out << "." << digits;
    }
}

void printWeightAndLevel(std::ostream& out, const TERM& weight, const TERM& level) {
    out << "[";
    if (weight.isVariable())
        out << "_" << weight.index;
    else if (weight.isInteger())
        printWeight(out, weight.getInt());
    out << ":";
    printNumberOrVariable(out, level);
    out << "]";
}

void ATOM::printTrimmed(std::ostream& out, unsigned leading, unsigned trailing) const {
    out << getName();
    const std::span<const TERM> params = getParams();
    if (params.size() <= size_t(leading) + trailing) return;
    out << "(";
    print_list(out, params.begin() + leading, params.end() - trailing, ",");
    out << ")";
}
