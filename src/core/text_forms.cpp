#include "core/text_forms.h"

#include <algorithm>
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

// The text of a term is written straight into room made for it in the output:
// answer sets print thousands of atoms, and one sized write per atom costs far less
// than a string append per name, number and comma.

// The most characters of a term's text: a constant's name; a number or a variable
// takes at most 11 ("-2147483648", "_" and 10 digits), "NullConst" 9.
size_t termTextBound(const TERM& term) {
    return term.kind == TERM::CONSTANT ? SymbolicConstants[term.index].view().size() : 11;
}

// Writes the term's text at `to` (room for termTextBound) and returns its end.
char* writeTerm(char* to, const TERM& term) {
    switch (term.kind) {
        case TERM::VARIABLE:
            *to++ = '_';
            return std::to_chars(to, to + 10, term.index).ptr;
        case TERM::CONSTANT: {
            const std::string_view name = SymbolicConstants[term.index].view();
            return std::copy(name.begin(), name.end(), to);
        }
        case TERM::INTEGER:
            return std::to_chars(to, to + 11, term.getInt()).ptr;
        case TERM::NULLCONST:
            break;
    }
    const std::string_view null = "NullConst";
    return std::copy(null.begin(), null.end(), to);
}

// Appends `name` and the arguments [first, last) in parentheses, joined by ","
// (no parentheses for none).
void appendNamed(std::string& out, std::string_view name, const TERM* first, const TERM* last) {
    size_t bound = name.size() + 2 + size_t(last - first);  // parentheses and commas
    for (const TERM* t = first; t != last; ++t) bound += termTextBound(*t);
    const size_t start = out.size();
    out.resize(start + bound);
    char* to = std::copy(name.begin(), name.end(), out.data() + start);
    if (first != last) {
        *to++ = '(';
        for (const TERM* t = first; t != last; ++t) {
            if (t != first) *to++ = ',';
            to = writeTerm(to, *t);
        }
        *to++ = ')';
    }
    out.resize(size_t(to - out.data()));
}

}  // namespace

void appendTerm(std::string& out, const TERM& term) {
    const size_t start = out.size();
    out.resize(start + termTextBound(term));
    out.resize(size_t(writeTerm(out.data() + start, term) - out.data()));
}

void appendAtom(std::string& out, const ATOM& atom) {
    if (atom.isAggregate()) {
        std::ostringstream text;
        text << atom.getAggregate();
        out += text.str();
        return;
    }
    const std::span<const TERM> params = atom.getParams();
    appendNamed(out, PredicateNames.getItem(atom.getPredicate()).view(), params.data(),
                params.data() + params.size());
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
    const std::span<const TERM> params = getParams();
    if (params.size() <= size_t(leading) + trailing) {
        out += getName();
        return;
    }
    appendNamed(out, getName(), params.data() + leading, params.data() + params.size() - trailing);
}
