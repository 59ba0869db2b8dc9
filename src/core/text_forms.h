// The text form of every program element. Each printer writes only the element
// itself (no line end, no surrounding blanks); lists go through print_list with a
// separator chosen by the caller.
//   Rule:            a v b :- c, not d.
//   Constraint:      :- a.
//   Weak constraint: :~ a, not b. [2.500:1]
//   Aggregate atom:  1 <= #count{_0 : p(_0)} <= 2   or, once ground, 1 <= #count{<a,p(a)>,<b,p(b)>} <= 2
#pragma once

#include <ostream>
#include <string>
#include <utility>

#include "core/aggregate_atom.h"
#include "core/aggregate_function.h"
#include "core/atom.h"
#include "core/constraint.h"
#include "core/cost.h"
#include "core/ground_atom.h"
#include "core/literal.h"
#include "core/rule.h"
#include "core/term.h"
#include "core/timer.h"

// Writes each element of [first, last) in its text form, with `separator` between
// two consecutive elements; nothing at all for an empty range.
template <class ITERATOR>
void print_list(std::ostream& out, ITERATOR first, ITERATOR last, const char* separator) {
    for (ITERATOR i = first; i != last; ++i) {
        if (i != first) out << separator;
        out << *i;
    }
}

// "_" and the number for a variable, the name of a constant, the value of an
// integer, "NullConst" for the null term.
std::ostream& operator<<(std::ostream& out, const TERM& term);
// The name, then "(" arguments joined by "," ")" when there is at least one
// argument; an aggregate atom in its own form.
std::ostream& operator<<(std::ostream& out, const ATOM& atom);
// The same forms appended to a string: output of many atoms (an answer set) is
// gathered as text and written in large pieces, which costs far less than a
// stream operation per name, bracket and comma.
void appendTerm(std::string& out, const TERM& term);
void appendAtom(std::string& out, const ATOM& atom);
std::ostream& operator<<(std::ostream& out, const AGGREGATEATOM& aggregate);
std::ostream& operator<<(std::ostream& out, const AGGREGATEFUNCTION& function);
// An element of a ground aggregate set: "<", the term, ",", the ground atom by name, ">".
std::ostream& operator<<(std::ostream& out, const std::pair<TERM, GATOM>& element);
// The atom behind the index; under "-satlike" (printGroundAtomsAsIndex) the index
// itself, except for aggregate atoms.
std::ostream& operator<<(std::ostream& out, GATOM atom);
// Seconds, ".", microseconds in 6 digits; "TIMING ERROR." when either is negative.
// Leaves the stream's fill character set to '0', which later statistics lines rely on.
std::ostream& operator<<(std::ostream& out, const TIMER& timer);

// A weight or cost in thousandths: w / 1000, then, when w mod 1000 is not 0, "."
// and w mod 1000 in exactly three digits ("2", "2.500", "0.005"). Shared by the
// weak-constraint form and the cost line.
void printWeight(std::ostream& out, CostValue weight);

template <class T>
std::ostream& operator<<(std::ostream& out, const TLITERAL<T>& literal) {
    if (literal.negative) out << "not ";
    return out << literal.atom;
}

template <class T, class L>
std::ostream& operator<<(std::ostream& out, const TRULE<T, L>& rule) {
    if (rule.head) print_list(out, rule.head->begin(), rule.head->end(), " v ");
    if (rule.body) {
        out << " :- ";
        print_list(out, rule.body->begin(), rule.body->end(), ", ");
    }
    return out << ".";
}

template <class L>
std::ostream& operator<<(std::ostream& out, const TCONSTRAINT<L>& constraint) {
    out << ":- ";
    print_list(out, constraint.begin(), constraint.end(), ", ");
    return out << ".";
}

template <class L>
std::ostream& operator<<(std::ostream& out, const TWEAKCONSTRAINT<L>& constraint) {
    out << ":~ ";
    print_list(out, constraint.begin(), constraint.end(), ", ");
    out << ". ";
    constraint.printWeights(out);
    return out;
}
