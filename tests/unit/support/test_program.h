// Programs for unit tests, written as text and built through the core API, the way
// the parser would build them: head predicates are registered as IDB, facts as EDB,
// body-only predicates stay unclassified. The ten built-ins are registered first.
//
//   a v b :- c(X, 1), not d(X).     rule        p(a).       fact (EDB, kept as a rule)
//   :- a, not b.                    constraint  <(X, 3)     built-in, written prefix
//
// Names are anything but blanks and ( ) , . : ; a double-quoted name may hold them.
// Variables start with an upper-case letter and are numbered per statement.
#pragma once

#include <cctype>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/aggregate_functions.h"
#include "core/globals.h"
#include "core/option_cells.h"
#include "core/text_forms.h"

namespace test_program {

inline void registerBuiltins() {
    for (unsigned i = 0; i < 10; ++i)
        PredicateNames.add(builtinNames[i], builtinArities[i], PREDICATE_NAMES::BUILTIN_PREDICATE);
}

struct Program {
    std::vector<TRULE<ATOM, TLITERAL<ATOM>>> rules;
    std::vector<TCONSTRAINT<TLITERAL<ATOM>>> constraints;
};

class Reader {
  public:
    explicit Reader(const std::string& text) : text_(text) {}

    Program read() {
        Program program;
        skipBlanks();
        while (pos_ < text_.size()) {
            variables_.clear();
            statement(program);
            skipBlanks();
        }
        return program;
    }

  private:
    struct RawAtom {
        std::string name;
        std::vector<TERM> args;
    };

    void skipBlanks() {
        while (pos_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[pos_]))) ++pos_;
    }
    bool accept(const char* token) {
        skipBlanks();
        const std::string t(token);
        if (text_.compare(pos_, t.size(), t) != 0) return false;
        pos_ += t.size();
        return true;
    }
    void expect(const char* token) {
        if (!accept(token))
            throw std::runtime_error(std::string("expected ") + token + " at " + text_.substr(pos_));
    }
    std::string name() {
        skipBlanks();
        const size_t start = pos_;
        if (pos_ < text_.size() && text_[pos_] == '"') {
            pos_ = text_.find('"', pos_ + 1) + 1;
            return text_.substr(start, pos_ - start);
        }
        while (pos_ < text_.size() && !std::isspace(static_cast<unsigned char>(text_[pos_])) &&
               std::string("(),.:;").find(text_[pos_]) == std::string::npos)
            ++pos_;
        if (pos_ == start) throw std::runtime_error("expected a name at " + text_.substr(pos_));
        return text_.substr(start, pos_ - start);
    }
    TERM term() {
        const std::string n = name();
        if (std::isupper(static_cast<unsigned char>(n[0]))) {
            auto [it, added] = variables_.emplace(n, unsigned(variables_.size()));
            return TERM::variable(it->second);
        }
        if (std::isdigit(static_cast<unsigned char>(n[0])) || n[0] == '-') return TERM::integer(std::stoi(n));
        return TERM::constant(n);
    }
    RawAtom rawAtom() {
        RawAtom atom{name(), {}};
        if (accept("(")) {
            do atom.args.push_back(term());
            while (accept(","));
            expect(")");
        }
        return atom;
    }
    static ATOM make(const RawAtom& raw, PREDICATE_NAMES::TYPE type) {
        const auto [index, known] = PredicateNames.find(raw.name);
        if (known && PredicateNames.getType(index) == PREDICATE_NAMES::BUILTIN_PREDICATE)
            type = PREDICATE_NAMES::BUILTIN_PREDICATE;
        return ATOM(raw.name, raw.args, type);
    }
    TCONJUNCTION<TLITERAL<ATOM>> body() {
        TCONJUNCTION<TLITERAL<ATOM>> result;
        do {
            const bool negative = accept("not ");
            result.add(TLITERAL<ATOM>(negative, make(rawAtom(), PREDICATE_NAMES::UNCLASSIFIED)));
        } while (accept(","));
        return result;
    }
    void statement(Program& program) {
        if (accept(":-")) {
            program.constraints.emplace_back(body());
            expect(".");
            return;
        }
        std::vector<RawAtom> head;
        do head.push_back(rawAtom());
        while (accept("v ") || accept("|"));
        const bool hasBody = accept(":-");
        const auto type =
            hasBody || head.size() > 1 ? PREDICATE_NAMES::IDB_PREDICATE : PREDICATE_NAMES::EDB_PREDICATE;
        TDISJUNCTION<ATOM> atoms;
        for (const RawAtom& raw : head) {
            // A predicate with a rule is IDB even when it also has facts.
            const auto [index, known] = PredicateNames.find(raw.name);
            if (known && type == PREDICATE_NAMES::IDB_PREDICATE &&
                PredicateNames.getType(index) == PREDICATE_NAMES::EDB_PREDICATE)
                PredicateNames.setType(index, PREDICATE_NAMES::IDB_PREDICATE);
            atoms.push_back(make(raw, known && PredicateNames.getType(index) == PREDICATE_NAMES::IDB_PREDICATE
                                          ? PREDICATE_NAMES::IDB_PREDICATE
                                          : type));
        }
        std::unique_ptr<TCONJUNCTION<TLITERAL<ATOM>>> ruleBody;
        if (hasBody) ruleBody = std::make_unique<TCONJUNCTION<TLITERAL<ATOM>>>(body());
        expect(".");
        program.rules.emplace_back(std::move(atoms), std::move(ruleBody));
    }

    const std::string& text_;
    size_t pos_ = 0;
    std::map<std::string, unsigned> variables_;  // variable name -> number in the statement
};

// Reads a program; the built-ins are registered before anything else.
inline Program read(const std::string& text) {
    registerBuiltins();
    return Reader(text).read();
}

// The ground form of a program without variables: every atom interned.
struct GroundProgram {
    std::vector<TRULE<GATOM, TLITERAL<GATOM>>> rules;
    std::vector<TCONSTRAINT<TLITERAL<GATOM>>> constraints;
};

inline TCONJUNCTION<TLITERAL<GATOM>> groundBody(const TCONJUNCTION<TLITERAL<ATOM>>& body) {
    TCONJUNCTION<TLITERAL<GATOM>> result;
    for (const auto& literal : body) result.add(TLITERAL<GATOM>(literal.negative, GATOM(literal.atom)));
    return result;
}

inline GroundProgram ground(const Program& program) {
    GroundProgram result;
    for (const auto& rule : program.rules) {
        TDISJUNCTION<GATOM> head;
        for (const ATOM& atom : *rule.head) head.push_back(GATOM(atom));
        auto body =
            rule.body ? std::make_unique<TCONJUNCTION<TLITERAL<GATOM>>>(groundBody(*rule.body)) : nullptr;
        result.rules.emplace_back(std::move(head), std::move(body));
    }
    for (const auto& constraint : program.constraints)
        result.constraints.emplace_back(groundBody(constraint));
    return result;
}

// lower <= #count{X : aux(X)} <= 9, with aux an IDB predicate of arity 1.
inline ATOM countAggregate(const char* aux, TERM lower = TERM::integer(1)) {
    AGGREGATEPRED pred{AGGREGATE_COUNT, {TERM::variable(0)}, {}};
    std::vector<TERM> x{TERM::variable(0)};
    pred.conjunction.add(TLITERAL<ATOM>(ATOM(aux, x, PREDICATE_NAMES::IDB_PREDICATE)));
    return ATOM("#count", std::make_unique<AGGREGATEATOM>(makeAggregateFunction(pred), lower, true,
                                                          TERM::integer(9), true));
}

inline unsigned predicate(const char* name) {
    const auto [index, known] = PredicateNames.find(name);
    if (!known) throw std::runtime_error(std::string("unknown predicate ") + name);
    return index;
}

// Each element in its text form, followed by a line end.
template <class CONTAINER>
std::string lines(const CONTAINER& elements) {
    std::ostringstream out;
    for (const auto& element : elements) out << element << "\n";
    return out.str();
}

}  // namespace test_program
