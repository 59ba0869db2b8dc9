#include "core/text_forms.h"

#include <charconv>
#include <cstdio>
#include <iomanip>
#include <sstream>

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

template <class NUMBER>
void appendNumber(std::string& out, NUMBER value) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end);
}

// The arguments [first, last) in parentheses, joined by ","; nothing for none.
void appendArguments(std::string& out, const TERM* first, const TERM* last) {
    if (first == last) return;
    out += '(';
    for (const TERM* t = first; t != last; ++t) {
        if (t != first) out += ',';
        appendTerm(out, *t);
    }
    out += ')';
}

}  // namespace

void appendTerm(std::string& out, const TERM& term) {
    switch (term.kind) {
        case TERM::VARIABLE:
            out += '_';
            appendNumber(out, term.index);
            return;
        case TERM::CONSTANT:
            out += SymbolicConstants[term.index].view();
            return;
        case TERM::INTEGER:
            appendNumber(out, term.getInt());
            return;
        case TERM::NULLCONST:
            out += "NullConst";
            return;
    }
}

void appendAtom(std::string& out, const ATOM& atom) {
    if (atom.isAggregate()) {
        std::ostringstream text;
        text << atom.getAggregate();
        out += text.str();
        return;
    }
    out += PredicateNames.getItem(atom.getPredicate()).view();
    const std::span<const TERM> params = atom.getParams();
    appendArguments(out, params.data(), params.data() + params.size());
}

std::ostream& operator<<(std::ostream& out, const TERM& term) {
    std::string text;
    appendTerm(text, term);
    return out << text;
}

std::ostream& operator<<(std::ostream& out, const ATOM& atom) {
    if (atom.isAggregate()) return out << atom.getAggregate();
    std::string text;
    appendAtom(text, atom);
    return out << text;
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

void ATOM::appendTrimmed(std::string& out, unsigned leading, unsigned trailing) const {
    out += getName();
    const std::span<const TERM> params = getParams();
    if (params.size() <= size_t(leading) + trailing) return;
    appendArguments(out, params.data() + leading, params.data() + params.size() - trailing);
}
