// Property test of the grounder: random stratified programs (no disjunction,
// negation only on lower strata, counts only over lower strata) have exactly one
// answer set, which the grounder alone must deliver. For every seed and every
// combination of the ordering options ("-OGo0/1/2" with and without "-OGs") the
// answer set printed by quolm must equal the one of a naive bottom-up evaluator
// written here, and so must the cost of the weak constraints.
//
// Usage: grounding_random_programs QUOLM [FIRST_SEED COUNT]
// The CI run uses a fixed seed range; pass another range to search further.

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A ground value: a symbolic constant or an integer. Constants sort before
// integers, constants by name, integers by value (the order of the built-in "<").
struct Value {
    // Selects the field that counts: number when true, name when false. Comparison and printing
    // ignore the other one, so its content never matters.
    bool isInteger = false;
    int number = 0;
    std::string name;

    std::string text() const { return isInteger ? std::to_string(number) : name; }
    friend bool operator<(const Value& a, const Value& b) {
        // For a mixed pair the result is true just when a is the constant: b < 1 holds, 1 < b does
        // not.
        if (a.isInteger != b.isInteger) return !a.isInteger;
        return a.isInteger ? a.number < b.number : a.name < b.name;
    }
    // Equality is derived from the ordering, so the two cannot disagree and the unused field stays
    // out of it.
    friend bool operator==(const Value& a, const Value& b) { return !(a < b) && !(b < a); }
};

using Tuple = std::vector<Value>;

struct Argument {
    int variable = -1;  // >= 0: a variable number; the aggregation variable is AGGREGATED
    Value constant;     // otherwise
};
// Lies outside the numbers 0 to 3 that binder draws, so a Binding can hold Y beside the ordinary
// variables without a clash.
constexpr int AGGREGATED = 9;

struct Literal {
    // Index into Program::predicates; args must have as many entries as that predicate's arity.
    int predicate = 0;
    std::vector<Argument> args;
};

struct Comparison {
    bool less = false;  // "<", else "!="
    Argument left, right;
};

// lower < #count{Y : element}, Y occurring once in the element.
struct Count {
    // The bound is strict: with lower 0 one matching Y is enough, with lower 2 three are needed.
    int lower = 0;
    Literal element;
};

// Every variable in the head, the negative literals, the comparisons and the count (Y apart) also
// occurs in a positive literal. The evaluator relies on this, as it enumerates only the variables
// of the positive part.
struct Rule {
    Literal head;
    std::vector<Literal> positive, negative;
    std::vector<Comparison> comparisons;
    std::optional<Count> count;
};

struct WeakConstraint {
    std::vector<Literal> body;
    int weight = 1, level = 1;
};

struct Predicate {
    std::string name;
    int arity = 0;
    int stratum = 0;  // 0: defined by facts
};

struct Program {
    std::vector<Predicate> predicates;
    // Keyed by predicate index. A predicate for which no tuple was drawn has no entry, so lookups
    // must allow for a missing key.
    std::map<int, std::set<Tuple>> facts;
    std::vector<Rule> rules;
    std::vector<std::vector<Literal>> constraints;
    std::vector<WeakConstraint> weakConstraints;
};

// Facts and constants are drawn from here alone and no rule computes new values, so trying these
// five values for each variable covers every possible instance. A value used elsewhere but absent
// here would be missed by the evaluator.
const std::vector<Value> kDomain = {
    {false, 0, "a"}, {false, 0, "b"}, {true, 1, ""}, {true, 2, ""}, {true, 3, ""}};

// ---------------------------------------------------------------- generation

class Generator {
  public:
    // The seed fixes the whole program, but only for one standard library: the output of mt19937
    // is standardised, that of the distributions is not.
    explicit Generator(unsigned seed) : rng_(seed) {}

    Program make() {
        Program p;
        const int edbCount = 3, idbCount = 5;
        // Fact predicates must come first: they take the indices 0 to 2, and the loops below treat
        // everything from edbCount on as defined by rules.
        for (int i = 0; i < edbCount; ++i) p.predicates.push_back({"e" + std::to_string(i), pick(1, 2), 0});
        // Integer division puts two predicates in a stratum: p0 and p1 get 1, p2 and p3 get 2, p4
        // gets 3.
        for (int i = 0; i < idbCount; ++i)
            p.predicates.push_back({"p" + std::to_string(i), pick(0, 2), 1 + i / 2});
        for (int e = 0; e < edbCount; ++e) {
            // Arity 1 offers 5 tuples and arity 2 offers 25, of which about a third become facts.
            for (const Tuple& t : allTuples(p.predicates[e].arity))
                if (chance(0.35)) p.facts[e].insert(t);
        }
        for (int h = edbCount; h < edbCount + idbCount; ++h) {
            const int rules = pick(1, 2);
            for (int r = 0; r < rules; ++r) p.rules.push_back(rule(p, h));
        }
        // The last predicate has the highest stratum, so constraint bodies may draw on every
        // predicate.
        const int topStratum = p.predicates.back().stratum;
        if (chance(0.4)) p.constraints.push_back(body(p, topStratum));
        if (chance(0.5)) {
            const int n = pick(1, 2);
            // The braces guarantee evaluation from left to right: body, weight, level. Constructor
            // parentheses would leave the order of the draws, and so the program of a seed, to the
            // compiler.
            for (int i = 0; i < n; ++i)
                p.weakConstraints.push_back({body(p, topStratum), pick(1, 2), pick(1, 2)});
        }
        return p;
    }

  private:
    // Both bounds are inclusive and low must not exceed high, so callers rule out empty ranges
    // before they pick an index.
    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng_); }
    bool chance(double p) { return std::uniform_real_distribution<double>(0, 1)(rng_) < p; }

    static std::vector<Tuple> allTuples(int arity) {
        // Starts from the single empty tuple, so arity 0 yields one tuple, not none; each round
        // then multiplies the number by five.
        std::vector<Tuple> tuples{{}};
        for (int i = 0; i < arity; ++i) {
            std::vector<Tuple> longer;
            for (const Tuple& t : tuples)
                for (const Value& v : kDomain) {
                    longer.push_back(t);
                    longer.back().push_back(v);
                }
            tuples = longer;
        }
        return tuples;
    }

    Argument constant() { return {-1, kDomain[size_t(pick(0, int(kDomain.size()) - 1))]}; }

    // A predicate of stratum at most `top` (strictly below when `strict`), facts included.
    int predicateUpTo(const Program& p, int top, bool strict, bool withArguments) {
        std::vector<int> candidates;
        for (int i = 0; i < int(p.predicates.size()); ++i) {
            const Predicate& q = p.predicates[size_t(i)];
            // The strict form serves negation and counts, which may look only at strata that are
            // complete before the rule's own is evaluated. The other form lets positive literals
            // be recursive.
            if ((strict ? q.stratum < top : q.stratum <= top) && (!withArguments || q.arity > 0))
                candidates.push_back(i);
        }
        // Returns -1 if nothing qualifies. Non-strict calls without the argument condition always
        // find the fact predicates, which is why their results are used unchecked.
        return candidates.empty() ? -1 : candidates[size_t(pick(0, int(candidates.size()) - 1))];
    }

    // A positive literal over fresh or known variables; records the variables bound.
    Literal binder(const Program& p, int predicate, std::vector<int>& bound) {
        Literal l{predicate, {}};
        for (int i = 0; i < p.predicates[size_t(predicate)].arity; ++i) {
            if (chance(0.85)) {
                // With just four variables, literals often share one and form joins, and one
                // literal may repeat a variable, as in e1(X2,X2).
                const int v = pick(0, 3);
                l.args.push_back({v, {}});
                // Keeps the list free of duplicates, so boundArgument picks each bound variable
                // with equal chance.
                if (std::find(bound.begin(), bound.end(), v) == bound.end()) bound.push_back(v);
            } else {
                l.args.push_back(constant());
            }
        }
        return l;
    }

    // An argument over the bound variables (or a constant).
    Argument boundArgument(const std::vector<int>& bound) {
        // The empty test comes first and falls back to a constant; otherwise pick would be asked
        // for the range 0 to -1.
        if (bound.empty() || chance(0.2)) return constant();
        return {bound[size_t(pick(0, int(bound.size()) - 1))], {}};
    }

    // Unlike binder this introduces no new variable, which keeps heads and negative literals safe.
    Literal over(const Program& p, int predicate, const std::vector<int>& bound) {
        Literal l{predicate, {}};
        for (int i = 0; i < p.predicates[size_t(predicate)].arity; ++i)
            l.args.push_back(boundArgument(bound));
        return l;
    }

    Rule rule(const Program& p, int head) {
        const int stratum = p.predicates[size_t(head)].stratum;
        Rule r;
        std::vector<int> bound;
        // Positive literals are drawn before the rest because they fill bound, from which the
        // later parts take their variables.
        const int positives = pick(1, 3);
        for (int i = 0; i < positives; ++i)
            r.positive.push_back(binder(p, predicateUpTo(p, stratum, false, false), bound));
        if (chance(0.4)) {
            if (int q = predicateUpTo(p, stratum, true, false); q >= 0)
                r.negative.push_back(over(p, q, bound));
        }
        if (chance(0.35) && !bound.empty())
            r.comparisons.push_back({chance(0.5), boundArgument(bound), boundArgument(bound)});
        if (chance(0.3)) {
            if (int q = predicateUpTo(p, stratum, true, true); q >= 0) {
                // Built over bound variables first; then one position is overwritten with Y, so Y
                // occurs exactly once. The predicate was asked for with arguments because that
                // position must exist.
                Literal element = over(p, q, bound);
                element.args[size_t(pick(0, int(element.args.size()) - 1))] = {AGGREGATED, {}};
                r.count = Count{pick(0, 2), element};
            }
        }
        r.head = over(p, head, bound);
        return r;
    }

    // Bodies of constraints and weak constraints hold positive literals only, so each of their
    // variables is bound by construction.
    std::vector<Literal> body(const Program& p, int stratum) {
        std::vector<Literal> literals;
        std::vector<int> bound;
        const int n = pick(1, 2);
        for (int i = 0; i < n; ++i)
            literals.push_back(binder(p, predicateUpTo(p, stratum, false, false), bound));
        return literals;
    }

    // Every draw advances this one generator, so adding, removing or reordering a draw changes the
    // programs that existing seeds stand for.
    std::mt19937 rng_;
};

// ---------------------------------------------------------------- text

std::string argumentText(const Argument& a) {
    // Must precede the next test, which would also accept 9 and print X9.
    if (a.variable == AGGREGATED) return "Y";
    if (a.variable >= 0) return "X" + std::to_string(a.variable);
    return a.constant.text();
}

std::string literalText(const Program& p, const Literal& l) {
    std::string text = p.predicates[size_t(l.predicate)].name;
    if (l.args.empty()) return text;
    text += "(";
    for (size_t i = 0; i < l.args.size(); ++i) text += (i ? "," : "") + argumentText(l.args[i]);
    return text + ")";
}

std::string bodyText(const Program& p, const std::vector<Literal>& literals) {
    std::string text;
    for (size_t i = 0; i < literals.size(); ++i) text += (i ? ", " : "") + literalText(p, literals[i]);
    return text;
}

std::string programText(const Program& p) {
    std::ostringstream out;
    for (const auto& [predicate, tuples] : p.facts)
        for (const Tuple& t : tuples) {
            out << p.predicates[size_t(predicate)].name << "(";
            for (size_t i = 0; i < t.size(); ++i) out << (i ? "," : "") << t[i].text();
            out << ").\n";
        }
    for (const Rule& r : p.rules) {
        // Positive literals are written first, so that in written order the variables are bound
        // before negation, comparisons and the count use them.
        out << literalText(p, r.head) << " :- " << bodyText(p, r.positive);
        for (const Literal& l : r.negative) out << ", not " << literalText(p, l);
        for (const Comparison& c : r.comparisons)
            out << ", " << argumentText(c.left) << (c.less ? " < " : " != ") << argumentText(c.right);
        if (r.count)
            out << ", " << r.count->lower << " < #count{Y : " << literalText(p, r.count->element) << "}";
        out << ".\n";
    }
    for (const auto& c : p.constraints) out << ":- " << bodyText(p, c) << ".\n";
    for (const WeakConstraint& w : p.weakConstraints)
        out << ":~ " << bodyText(p, w.body) << ". [" << w.weight << ":" << w.level << "]\n";
    return out.str();
}

// ---------------------------------------------------------------- naive evaluation

using Interpretation = std::map<int, std::set<Tuple>>;
using Binding = std::map<int, Value>;

// Yields nothing if a variable has no value in the binding, instead of a partial tuple.
std::optional<Tuple> instance(const Literal& l, const Binding& b) {
    Tuple t;
    for (const Argument& a : l.args) {
        if (a.variable < 0) {
            t.push_back(a.constant);
            continue;
        }
        auto it = b.find(a.variable);
        if (it == b.end()) return std::nullopt;
        t.push_back(it->second);
    }
    return t;
}

bool holds(const Interpretation& i, const Literal& l, const Binding& b) {
    const std::optional<Tuple> t = instance(l, b);
    auto it = i.find(l.predicate);
    // The literal is false if it has an unbound variable or if its predicate has no tuples yet;
    // both are checked before either result is dereferenced.
    return t && it != i.end() && it->second.count(*t);
}

void collectVariables(const Literal& l, std::set<int>& variables) {
    // Y is left out because bodyHolds runs through its values itself for each binding.
    for (const Argument& a : l.args)
        if (a.variable >= 0 && a.variable != AGGREGATED) variables.insert(a.variable);
}

// Calls `visit` for every binding of the variables over the domain.
template <class VISIT>
void forEachBinding(const std::set<int>& variables, VISIT&& visit) {
    std::vector<int> vars(variables.begin(), variables.end());
    // One digit per variable, each an index into kDomain. Four variables give 5^4 = 625 bindings;
    // no variables give one visit with an empty binding, so ground bodies are still tested.
    std::vector<size_t> digit(vars.size(), 0);
    for (;;) {
        Binding b;
        for (size_t i = 0; i < vars.size(); ++i) b[vars[i]] = kDomain[digit[i]];
        visit(b);
        // Counts up like an odometer: a digit that reaches 5 returns to 0 and carries to the next.
        // With two variables, (4,0) becomes (0,1). A carry past the last digit means that all
        // combinations were visited.
        size_t i = 0;
        while (i < vars.size() && ++digit[i] == kDomain.size()) digit[i++] = 0;
        if (i == vars.size()) return;
    }
}

bool bodyHolds(const Interpretation& i, const Rule& r, const Binding& b) {
    for (const Literal& l : r.positive)
        if (!holds(i, l, b)) return false;
    for (const Literal& l : r.negative)
        if (holds(i, l, b)) return false;
    for (const Comparison& c : r.comparisons) {
        // The lookup with at throws if the variable is missing, so comparisons may name only
        // variables of the positive literals.
        const Value left = c.left.variable >= 0 ? b.at(c.left.variable) : c.left.constant;
        const Value right = c.right.variable >= 0 ? b.at(c.right.variable) : c.right.constant;
        if (c.less ? !(left < right) : left == right) return false;
    }
    if (r.count) {
        // Counts the distinct domain values of Y for which the element holds, so n is between 0
        // and 5.
        int n = 0;
        for (const Value& v : kDomain) {
            Binding withY = b;
            withY[AGGREGATED] = v;
            n += holds(i, r.count->element, withY);
        }
        if (!(r.count->lower < n)) return false;
    }
    return true;
}

struct Expected {
    bool hasAnswerSet = true;
    std::set<std::string> atoms;
    // A level gets an entry as soon as a weak constraint names it, even if its weight stays 0.
    std::map<int, long> costs;  // level -> weight
};

std::string atomText(const Program& p, int predicate, const Tuple& t) {
    std::string text = p.predicates[size_t(predicate)].name;
    if (t.empty()) return text;
    text += "(";
    for (size_t i = 0; i < t.size(); ++i) text += (i ? "," : "") + t[i].text();
    return text + ")";
}

Expected evaluate(const Program& p) {
    Interpretation i = p.facts;
    int top = 0;
    for (const Predicate& q : p.predicates) top = std::max(top, q.stratum);
    // Strata are completed in ascending order, so negation and counts read relations that no
    // longer grow. Otherwise a tuple derived early could rest on a negated atom that becomes true
    // later.
    for (int stratum = 1; stratum <= top; ++stratum) {
        // Repeats the stratum until a full pass adds nothing, as recursive rules may need several
        // passes. It ends because only finitely many tuples exist over the domain.
        for (bool changed = true; changed;) {
            changed = false;
            for (const Rule& r : p.rules) {
                if (p.predicates[size_t(r.head.predicate)].stratum != stratum) continue;
                std::set<int> variables;
                for (const Literal& l : r.positive) collectVariables(l, variables);
                forEachBinding(variables, [&](const Binding& b) {
                    if (bodyHolds(i, r, b))
                        changed |= i[r.head.predicate].insert(*instance(r.head, b)).second;
                });
            }
        }
    }
    Expected e;
    // Counts the bindings that satisfy a body. A constraint is violated by one; a weak constraint
    // pays its weight for each, so 3 bindings at weight 2 cost 6.
    auto violations = [&](const std::vector<Literal>& body) {
        std::set<int> variables;
        for (const Literal& l : body) collectVariables(l, variables);
        long n = 0;
        forEachBinding(variables, [&](const Binding& b) {
            n += std::all_of(body.begin(), body.end(), [&](const Literal& l) { return holds(i, l, b); });
        });
        return n;
    };
    for (const auto& c : p.constraints)
        if (violations(c) > 0) e.hasAnswerSet = false;
    // Adds up, since two weak constraints may share a level.
    for (const WeakConstraint& w : p.weakConstraints) e.costs[w.level] += violations(w.body) * w.weight;
    for (const auto& [predicate, tuples] : i)
        for (const Tuple& t : tuples) e.atoms.insert(atomText(p, predicate, t));
    return e;
}

// ---------------------------------------------------------------- running quolm

std::string run(const std::string& command) {
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return output;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
    pclose(pipe);
    return output;
}

// The answer set and cost lines as quolm prints them for these programs.
std::string expectedOutput(const Program& p, const Expected& e) {
    // A violated constraint leaves no answer set, and then quolm is expected to print nothing at
    // all.
    if (!e.hasAnswerSet) return "";
    std::string out = p.weakConstraints.empty() ? "" : "Best model: ";
    out += "{";
    bool first = true;
    // quolm prints the facts in set order, then the derived atoms: compare as sets.
    for (const std::string& a : e.atoms) {
        out += (first ? "" : ", ") + a;
        first = false;
    }
    out += "}\n";
    if (!p.weakConstraints.empty()) {
        // Levels are those of the weak constraints that have instances at all.
        int levels = 0;
        long total = 0;
        // Finds the highest level with a positive weight, where the printed list stops, and the
        // total that decides between the list and <0>.
        for (const auto& [level, weight] : e.costs) {
            total += weight;
            if (weight > 0) levels = std::max(levels, level);
        }
        out += "Cost ([Weight:Level]): ";
        if (total == 0) {
            out += "<0>";
        } else {
            out += "<";
            // Lower levels are printed even at weight 0: costs of 4 on level 2 alone give
            // <[0:1],[4:2]>, while 2 on level 1 and 0 on level 2 give <[2:1]>.
            for (int level = 1; level <= levels; ++level) {
                auto it = e.costs.find(level);
                out += (level > 1 ? "," : "") + std::string("[") +
                       std::to_string(it == e.costs.end() ? 0 : it->second) + ":" + std::to_string(level) +
                       "]";
            }
            out += ">";
        }
        out += "\n";
    }
    return out;
}

// The atoms of the answer-set line sorted, so that outputs compare as sets.
std::string normalise(const std::string& output) {
    std::istringstream in(output);
    std::string line, result;
    while (std::getline(in, line)) {
        const size_t open = line.find('{');
        const size_t close = line.rfind('}');
        // Lines without a brace pair pass through unchanged, so cost lines and messages are
        // compared literally.
        if (open != std::string::npos && close != std::string::npos && close > open) {
            std::set<std::string> atoms;
            std::string inner = line.substr(open + 1, close - open - 1);
            size_t start = 0;
            // For {} the loop is skipped, so no empty atom enters the set.
            while (!inner.empty()) {
                // Splits at a comma followed by a space. The commas inside an atom, as in e0(a,b),
                // have no space after them and leave it whole.
                const size_t comma = inner.find(", ", start);
                atoms.insert(
                    inner.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
                if (comma == std::string::npos) break;
                start = comma + 2;
            }
            std::string sorted;
            for (const std::string& a : atoms) sorted += (sorted.empty() ? "" : ", ") + a;
            // Keeps the text around the braces, so a missing or unexpected "Best model: " still
            // counts as a difference.
            line = line.substr(0, open + 1) + sorted + line.substr(close);
        }
        // Ends every line with a newline, so a missing one at the end of the output makes no
        // difference.
        result += line + "\n";
    }
    return result;
}

}  // namespace

// Returns 0 if all runs agree, 1 on mismatches, and 2 on wrong usage or if no temporary file can
// be made.
int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: grounding_random_programs QUOLM [FIRST_SEED COUNT]\n";
        return 2;
    }
    const std::string quolm = argv[1];
    const unsigned first = argc > 2 ? unsigned(std::atoi(argv[2])) : 1;
    const unsigned count = argc > 3 ? unsigned(std::atoi(argv[3])) : 60;
    // A writable array, because mkstemp replaces the X characters in place with the name it chose.
    char path[] = "/tmp/quolm-grounding-XXXXXX";
    const int fd = mkstemp(path);
    if (fd < 0) return 2;
    close(fd);
    // Projection rewriting puts built-ins first in its auxiliary rules, which the
    // written order of "-OGo0" refuses: that option runs without projection.
    const char* options[] = {"-OGo0 -ORp-", "-OGo0 -OGs- -ORp-", "-OGo1",      "-OGo1 -OGs-",
                             "-OGo2",       "-OGo2 -OGs-",       "-OGo2 -ORp-"};
    int failures = 0;
    for (unsigned seed = first; seed < first + count; ++seed) {
        const Program program = Generator(seed).make();
        const std::string text = programText(program);
        // The temporary stream is closed at the end of this statement, so the text is on file
        // before quolm starts; opening it again for the next seed truncates the old program.
        std::ofstream(path) << text;
        const std::string expected = normalise(expectedOutput(program, evaluate(program)));
        for (const char* option : options) {
            // Error output is merged in, so a warning or refusal from quolm shows up as a mismatch
            // and in the report.
            const std::string actual = normalise(run(quolm + " -silent " + option + " " + path + " 2>&1"));
            if (actual == expected) continue;
            ++failures;
            // To repeat one failing program, pass its seed as FIRST_SEED with a COUNT of 1.
            std::cerr << "seed " << seed << " with " << option << ":\n"
                      << text << "expected:\n"
                      << expected << "actual:\n"
                      << actual << "\n";
        }
    }
    std::remove(path);
    if (failures) std::cerr << failures << " mismatches\n";
    return failures ? 1 : 0;
}
