#include "input/atom_unification.h"

#include <algorithm>
#include <numeric>
#include <vector>

namespace {

// Classes of variables that must take one value, each with the constant it is
// bound to (the null term while it has none). Arguments are constants or
// variables, so no class ever needs more than one constant.
class VariableClasses {
  public:
    explicit VariableClasses(unsigned count) : parent_(count), value_(count) {
        std::iota(parent_.begin(), parent_.end(), 0u);
    }

    // Makes node and term equal; false when that is impossible.
    bool bind(unsigned node, const TERM& term) {
        TERM& value = value_[find(node)];
        if (value.isNull()) value = term;
        return value == term;
    }
    bool join(unsigned a, unsigned b) {
        a = find(a);
        b = find(b);
        if (a == b) return true;
        parent_[b] = a;
        return value_[b].isNull() || bind(a, value_[b]);
    }

  private:
    unsigned find(unsigned node) {
        while (parent_[node] != node) node = parent_[node] = parent_[parent_[node]];
        return node;
    }

    std::vector<unsigned> parent_;  // union-find forest over the variables of both atoms
    std::vector<TERM> value_;       // per class root: its constant, or the null term
};

unsigned variablesUpTo(const ATOM& atom) {
    unsigned count = 0;
    for (const TERM& t : atom.getParams()) {
        if (t.isVariable()) count = std::max(count, t.index + 1);
    }
    return count;
}

}  // namespace

bool atomsUnify(const ATOM& a, const ATOM& b) {
    if (a.getPredicate() != b.getPredicate() || a.isAggregate() || b.isAggregate() ||
        a.getArity() != b.getArity())
        return false;
    // Nodes 0 .. offset-1 are the variables of a, the rest those of b.
    const unsigned offset = variablesUpTo(a);
    VariableClasses classes(offset + variablesUpTo(b));
    for (unsigned i = 0; i < a.getArity(); ++i) {
        const TERM& x = a.getParam(i);
        const TERM& y = b.getParam(i);
        bool consistent;
        if (x.isVariable() && y.isVariable())
            consistent = classes.join(x.index, offset + y.index);
        else if (x.isVariable())
            consistent = classes.bind(x.index, y);
        else if (y.isVariable())
            consistent = classes.bind(offset + y.index, x);
        else
            consistent = x == y;
        if (!consistent) return false;
    }
    return true;
}
