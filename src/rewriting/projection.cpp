#include "rewriting/projection.h"

#include <memory>
#include <string>
#include <unordered_set>

#include "core/aggregate_atom.h"
#include "core/aggregate_function.h"
#include "core/predicate_names.h"

namespace {

using BODY = TCONJUNCTION<TLITERAL<ATOM>>;
using HEAD = TDISJUNCTION<ATOM>;
using RULES = std::vector<TRULE<ATOM, TLITERAL<ATOM>>>;

// The predicates this pass made. A predicate of the program may be spelled like
// one of them (a quoted name such as "_p,2"); it is never taken for one.
std::unordered_set<unsigned> ProjectionPredicates;

// The auxiliary atom over `arguments` for a generated name, and whether its
// predicate is new (its rule is then still to be made). When a predicate of the
// program has the name, quotes are appended: a name with a character after its
// closing quote is none the program can write.
std::pair<ATOM, bool> auxiliaryAtom(std::string name, std::vector<TERM> arguments) {
    for (;;) {
        const auto [index, known] = PredicateNames.find(name);
        if (!known || ProjectionPredicates.count(index)) {
            ATOM atom(name, std::move(arguments), PREDICATE_NAMES::IDB_PREDICATE);
            if (!known) ProjectionPredicates.insert(atom.getPredicate());
            return {std::move(atom), !known};
        }
        name += '\'';
    }
}

// ",[position=constant]", an integer constant written "int[value]".
void appendConstantPart(std::string& name, unsigned position, const TERM& term) {
    name += ",[" + std::to_string(position) + "=";
    if (term.isInteger())
        name += "int[" + std::to_string(term.getInt()) + "]";
    else
        name += term.getName();
    name += "]";
}

// How a variable of the statement is used.
enum VariableStatus : unsigned {
    ABSENT = 0,  // does not occur
    LOCAL = 1,   // occurs in exactly one ordinary literal (no aggregate) and nowhere else
    // anything above: kept
};

// What: the projection of one rule or constraint. Ordinary literals (positive,
// not built-in; aggregates included) are numbered 1, 2, ... in body order. A
// variable local to one of them is projected away: that literal is replaced by an
// auxiliary literal over its other arguments, which also absorbs every built-in
// literal whose variables all occur in it. Then every remaining ordinary literal
// that can absorb a built-in literal is replaced in the same way, without
// projecting anything. Leaves the statement unchanged when nothing was replaced.
class StatementProjection {
  public:
    StatementProjection(const HEAD* head, const BODY& body, RULES& rules)
        : head_(head), body_(body), rules_(rules), done_(body.size(), 0), ordinalOf_(body.size(), 0) {}

    // The new body, or null when the statement stays as it is.
    std::unique_ptr<BODY> project() {
        unsigned ordinaryCount = 0;
        for (const auto& literal : body_) ordinaryCount += !literal.negative && !isBuiltin(literal);
        if (ordinaryCount < 2) return nullptr;
        classify();
        newBody_ = std::make_unique<BODY>();
        for (unsigned v = 0; v < status_.size(); ++v) {
            if (status_[v] != LOCAL) continue;
            const size_t position = literalOfOrdinal_[lastOrdinal_[v]];
            if (done_[position]) continue;
            done_[position] = 1;
            projectLiteral(position);
        }
        if (hasBuiltins_) absorbBuiltinsIntoRemainingLiterals();
        if (newBody_->empty()) return nullptr;
        for (size_t i = 0; i < body_.size(); ++i) {
            if (!done_[i]) newBody_->add(body_[i]);
        }
        return std::move(newBody_);
    }

  private:
    static bool isBuiltin(const TLITERAL<ATOM>& literal) {
        return literal.atom.getType() == PREDICATE_NAMES::BUILTIN_PREDICATE;
    }

    void growTo(unsigned variable) {
        if (variable >= status_.size()) {
            status_.resize(variable + 1, ABSENT);
            lastOrdinal_.resize(variable + 1, 0);
            previousOccurrence_.resize(variable + 1, 0);
        }
    }
    void keep(const TERM& term) {
        if (!term.isVariable()) return;
        growTo(term.index);
        status_[term.index] = 2;
    }
    template <class VISIT>
    static void forEachVariable(const ATOM& atom, VISIT&& visit) {
        for (const TERM& term : atom.getParams()) {
            if (term.isVariable()) visit(term.index);
        }
    }

    // Counts, per variable, the ordinary literals it occurs in; everything else
    // that uses a variable keeps it.
    void classify() {
        const unsigned n = unsigned(body_.size());
        literalOfOrdinal_.assign(1, 0);
        if (head_) {
            for (const ATOM& atom : *head_)
                forEachVariable(atom, [&](unsigned v) { keep(TERM::variable(v)); });
        }
        unsigned builtinCount = 0;
        for (size_t i = 0; i < body_.size(); ++i) {
            const TLITERAL<ATOM>& literal = body_[i];
            if (isBuiltin(literal)) {
                hasBuiltins_ = true;
                ++builtinCount;
                forEachVariable(literal.atom, [&](unsigned v) {
                    keep(TERM::variable(v));
                    lastOrdinal_[v] = n + builtinCount;
                });
            } else if (literal.atom.isAggregate()) {
                const AGGREGATEATOM& aggregate = literal.atom.getAggregate();
                keep(aggregate.lowerGuard);
                keep(aggregate.upperGuard);
                const AGGREGATEFUNCTION* function = aggregate.getFunction();
                if (function && !function->conjunction.empty())
                    forEachVariable(function->conjunction[0].atom,
                                    [&](unsigned v) { keep(TERM::variable(v)); });
                if (!literal.negative) literalOfOrdinal_.push_back(i);  // its row stays empty
            } else if (!literal.negative) {
                const unsigned ordinal = unsigned(literalOfOrdinal_.size());
                literalOfOrdinal_.push_back(i);
                ordinalOf_[i] = ordinal;
                forEachVariable(literal.atom, [&](unsigned v) {
                    growTo(v);
                    if (lastOrdinal_[v] == ordinal) return;
                    ++status_[v];
                    lastOrdinal_[v] = ordinal;
                });
            } else {
                forEachVariable(literal.atom, [&](unsigned v) { keep(TERM::variable(v)); });
            }
        }
    }

    // 1-based position of the last occurrence of the variable among the
    // arguments of the atom, 0 when it does not occur.
    static unsigned lastPosition(const ATOM& atom, unsigned variable) {
        for (unsigned p = atom.getArity(); p > 0; --p) {
            const TERM& term = atom.getParam(p - 1);
            if (term.isVariable() && term.index == variable) return p;
        }
        return 0;
    }

    // Moves into the auxiliary rule of `literal` every built-in literal of the body
    // (also one already moved elsewhere) whose variables all occur in it, adding
    // each one's part to the name.
    void absorbBuiltins(const ATOM& literal, std::string& name, BODY& auxiliaryBody) {
        for (size_t i = 0; i < body_.size(); ++i) {
            const TLITERAL<ATOM>& builtin = body_[i];
            if (!isBuiltin(builtin)) continue;
            const std::span<const TERM> params = builtin.atom.getParams();
            bool absorbed = true;
            for (const TERM& term : params) {
                if (term.isVariable() && lastPosition(literal, term.index) == 0) absorbed = false;
            }
            if (!absorbed) continue;
            if (builtin.negative) name += "_";
            name += builtin.atom.getName();
            for (unsigned p = 1; p <= params.size(); ++p) {
                const TERM& term = params[p - 1];
                if (term.isVariable())
                    name += "," + std::to_string(lastPosition(literal, term.index));
                else
                    appendConstantPart(name, p, term);
            }
            auxiliaryBody.add(builtin);
            done_[i] = 1;
        }
    }

    // The literal at `position` without its local variables.
    void projectLiteral(size_t position) {
        const ATOM& literal = body_[position].atom;
        std::string name = std::string("\"_") + literal.getName();
        std::vector<TERM> kept;
        forEachVariable(literal, [&](unsigned v) { previousOccurrence_[v] = 0; });
        for (unsigned p = 1; p <= literal.getArity(); ++p) {
            const TERM& term = literal.getParam(p - 1);
            if (!term.isVariable()) {
                appendConstantPart(name, p, term);
                continue;
            }
            const unsigned previous = previousOccurrence_[term.index];
            if (status_[term.index] == LOCAL) {
                name += "," + std::to_string(p);
                if (previous) name += "=" + std::to_string(previous);
            } else {
                if (previous) name += ",[" + std::to_string(p) + "=" + std::to_string(previous) + "]";
                kept.push_back(term);
            }
            previousOccurrence_[term.index] = p;
        }
        replaceLiteral(position, std::move(name), std::move(kept));
    }

    // Each ordinary literal left (with arguments, no aggregate) that can absorb a
    // built-in literal gets an auxiliary literal over all its arguments.
    void absorbBuiltinsIntoRemainingLiterals() {
        for (size_t position = 0; position < body_.size(); ++position) {
            const TLITERAL<ATOM>& literal = body_[position];
            if (ordinalOf_[position] == 0 || done_[position] || literal.atom.getArity() == 0) continue;
            std::string name = std::string("\"_") + literal.atom.getName();
            forEachVariable(literal.atom, [&](unsigned v) { previousOccurrence_[v] = 0; });
            for (unsigned p = 1; p <= literal.atom.getArity(); ++p) {
                const TERM& term = literal.atom.getParam(p - 1);
                if (!term.isVariable()) {
                    appendConstantPart(name, p, term);
                    continue;
                }
                if (const unsigned previous = previousOccurrence_[term.index])
                    name += ",[" + std::to_string(p) + "=" + std::to_string(previous) + "]";
                previousOccurrence_[term.index] = p;
            }
            if (!anyBuiltinAbsorbable(literal.atom)) continue;
            done_[position] = 1;
            const std::span<const TERM> params = literal.atom.getParams();
            replaceLiteral(position, std::move(name), std::vector<TERM>(params.begin(), params.end()));
        }
    }

    bool anyBuiltinAbsorbable(const ATOM& literal) const {
        for (const auto& builtin : body_) {
            if (!isBuiltin(builtin)) continue;
            bool absorbable = true;
            forEachVariable(builtin.atom,
                            [&](unsigned v) { absorbable = absorbable && lastPosition(literal, v); });
            if (absorbable) return true;
        }
        return false;
    }

    // Finishes the name with the absorbed built-ins, makes (or reuses) the
    // auxiliary predicate and its rule, and puts its literal into the new body.
    void replaceLiteral(size_t position, std::string name, std::vector<TERM> arguments) {
        const TLITERAL<ATOM>& literal = body_[position];
        BODY auxiliaryBody;
        absorbBuiltins(literal.atom, name, auxiliaryBody);
        name += "\"";
        auto [atom, isNew] = auxiliaryAtom(name, std::move(arguments));
        if (isNew) {
            auxiliaryBody.add(literal);
            rules_.emplace_back(HEAD{atom}, std::make_unique<BODY>(std::move(auxiliaryBody)));
        }
        newBody_->add(TLITERAL<ATOM>(std::move(atom)));
    }

    const HEAD* head_;                          // null for a constraint
    const BODY& body_;                          // the body being projected
    RULES& rules_;                              // receives the auxiliary rules
    std::unique_ptr<BODY> newBody_;             // auxiliary literals, then what stays
    std::vector<uint8_t> done_;                 // per body literal: replaced or absorbed
    std::vector<unsigned> ordinalOf_;           // per body literal: its ordinal, 0 for no ordinary literal
    std::vector<size_t> literalOfOrdinal_;      // per ordinal (from 1): its body position
    std::vector<unsigned> status_;              // per variable: ABSENT, LOCAL or kept
    std::vector<unsigned> lastOrdinal_;         // per variable: last ordinal counted (built-ins: above all)
    std::vector<unsigned> previousOccurrence_;  // per variable: position in the literal being named
    bool hasBuiltins_ = false;                  // the body has a built-in literal
};

}  // namespace

void projectRules(std::vector<TRULE<ATOM, TLITERAL<ATOM>>>& rules) {
    const size_t count = rules.size();
    for (size_t i = 0; i < count; ++i) {
        if (!rules[i].body) continue;
        // The head and body live on the heap: appending rules leaves them in place.
        const HEAD* head = rules[i].head.get();
        std::unique_ptr<BODY> body = StatementProjection(head, *rules[i].body, rules).project();
        if (body) rules[i].body = std::move(body);
    }
}

void projectConstraints(std::vector<TCONSTRAINT<TLITERAL<ATOM>>>& constraints,
                        std::vector<TRULE<ATOM, TLITERAL<ATOM>>>& rules) {
    for (TCONSTRAINT<TLITERAL<ATOM>>& constraint : constraints) {
        std::unique_ptr<BODY> body = StatementProjection(nullptr, constraint.getBody(), rules).project();
        if (body) constraint.getBody() = std::move(*body);
    }
}
