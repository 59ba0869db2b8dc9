// Random small ground programs against an exhaustive answer-set enumeration.
// Programs are head-cycle-free (others need the model checker) and aggregates range
// over a lower layer of atoms only, where evaluating them in the candidate model
// gives the standard semantics.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <map>
#include <memory>
#include <random>
#include <sstream>

#include "depgraph/depgraph.h"
#include "ground_program.h"

using namespace ground_test;

namespace {

// One body literal. Atoms and aggregates share the index field: 3 is atom x3, -1 is aggregate 0
// and -3 is aggregate 2.
struct Literal {
    bool negative;
    int atom;       // >= 0: atom index; < 0: aggregate -1 - index
};
struct Aggregate {
    std::string kind;
    int lower, upper;
    std::vector<std::pair<int, int>> elements;  // (value, atom)
};
// The head and the weight together tell the three kinds apart: a head makes a rule, no head with
// weight 0 a constraint, no head with a positive weight a weak constraint.
struct Statement {
    std::vector<int> head;  // empty: constraint (or weak constraint)
    std::vector<Literal> body;
    int weight = 0, level = 0;  // weak constraint when weight > 0
};
struct Program {
    int atoms = 0;
    std::vector<Aggregate> aggregates;
    std::vector<Statement> statements;
    // Highest level that a weak constraint uses, 0 without any; levels count from 1, so level l is
    // stored at cost index l - 1.
    int levels = 0;
};

// Whether the bounds of the aggregate with every element undefined decide it.
bool decidedByBounds(const Aggregate& g) {
    static const std::map<std::string, AggregateKind> kinds{{"#count", AGGREGATE_COUNT}, {"#sum", AGGREGATE_SUM},
                                                            {"#times", AGGREGATE_TIMES}, {"#min", AGGREGATE_MIN},
                                                            {"#max", AGGREGATE_MAX}};
    AGGREGATEPRED pred{kinds.at(g.kind), {TERM::variable(0)}, {}};
    std::unique_ptr<AGGREGATEFUNCTION> f = makeAggregateFunction(pred);
    for (auto [value, atom] : g.elements) {
        const TERM v = TERM::integer(value);
        f->groundSet->insert({v, GATOM(unsigned(atom))});
        f->addPossible(&v);
    }
    // The bounds are read only after every element has been added and the value finalized.
    f->finalizeValue();
    // Decided means always true (the reachable range lies inside the bounds) or always false (it
    // lies wholly outside). With a reachable range of 0 to 2, [0,3] is always true, [3,5] always
    // false, and [1,3] stays open.
    return (g.lower <= f->lower && f->upper <= g.upper) || f->upper < g.lower || f->lower > g.upper;
}

std::string atomName(int a) { return "x" + std::to_string(a); }

// Writes the program in the solver's input syntax, for example "x0 v x2 :- not x1, #sum[1,3]{2:x0,
// 3:x1}." or ":~ x1. [2:1]". The enumeration works on the Program itself, so this text has to mean
// exactly the same.
std::string text(const Program& p) {
    std::ostringstream out;
    auto literal = [&](const Literal& l) {
        out << (l.negative ? "not " : "");
        if (l.atom >= 0) {
            out << atomName(l.atom);
            return;
        }
        const Aggregate& g = p.aggregates[-1 - l.atom];
        out << g.kind << "[" << g.lower << "," << g.upper << "]{";
        for (size_t i = 0; i < g.elements.size(); ++i)
            out << (i ? ", " : "") << g.elements[i].first << ":" << atomName(g.elements[i].second);
        out << "}";
    };
    for (const Statement& s : p.statements) {
        if (s.weight > 0)
            out << ":~ ";
        else if (s.head.empty())
            out << ":- ";
        for (size_t i = 0; i < s.head.size(); ++i) out << (i ? " v " : "") << atomName(s.head[i]);
        if (!s.head.empty() && !s.body.empty()) out << " :- ";
        for (size_t i = 0; i < s.body.size(); ++i) {
            if (i) out << ", ";
            literal(s.body[i]);
        }
        out << ".";
        if (s.weight > 0) out << " [" << s.weight << ":" << s.level << "]";
        out << "\n";
    }
    return out.str();
}

// Evaluates an aggregate in a model given as a bit mask, bit a standing for atom a. Elements count
// one by one, even with equal values: {2:x0, 2:x1} with both atoms true has #count 2 and #sum 4.
bool holds(const Program& p, const Aggregate& g, unsigned model) {
    long long value = 0;
    bool any = false;
    // The start values are also the results when no element is true: 1 for #times, and for #min
    // and #max extremes that lie outside the small bounds generated here.
    if (g.kind == "#times") value = 1;
    if (g.kind == "#min") value = INT_MAX;
    if (g.kind == "#max") value = INT_MIN;
    for (auto [v, a] : g.elements) {
        if (!(model >> a & 1)) continue;
        any = true;
        if (g.kind == "#count") ++value;
        if (g.kind == "#sum") value += v;
        if (g.kind == "#times") value *= v;
        if (g.kind == "#min") value = std::min<long long>(value, v);
        if (g.kind == "#max") value = std::max<long long>(value, v);
    }
    (void)any;
    (void)p;
    return g.lower <= value && value <= g.upper;
}

bool literalTrue(const Program& p, const Literal& l, unsigned model) {
    const bool atomTrue = l.atom >= 0 ? (model >> l.atom & 1) : holds(p, p.aggregates[-1 - l.atom], model);
    return atomTrue != l.negative;
}

// Whether `candidate` satisfies the reduct of the rules by `model`: negative
// literals and aggregates are evaluated in `model`, positive atoms in `candidate`.
bool modelOfReduct(const Program& p, unsigned model, unsigned candidate) {
    for (const Statement& s : p.statements) {
        // Constraints have no part in the reduct or in minimality; bruteForce applies them
        // afterwards to the minimal models.
        if (s.head.empty()) continue;
        bool bodyTrue = true;
        for (const Literal& l : s.body) {
            const bool fixed = l.negative || l.atom < 0;
            if (!literalTrue(p, l, fixed ? model : candidate)) bodyTrue = false;
        }
        if (!bodyTrue) continue;
        bool headTrue = false;
        for (int h : s.head) headTrue = headTrue || (candidate >> h & 1);
        if (!headTrue) return false;
    }
    return true;
}

// Atoms inside each answer set by name, answer sets sorted.
std::vector<std::string> normalised(std::vector<std::string> v) {
    // The solver and the enumeration may list atoms and sets in different orders, so both sides
    // pass through here: "{x2, x0} <1,0>" becomes "{x0, x2} <1,0>". Repeated answer sets are kept,
    // so one reported twice still makes the comparison fail.
    for (std::string& s : v) {
        const size_t close = s.find('}');
        std::vector<std::string> names;
        std::istringstream in(s.substr(1, close - 1));
        for (std::string name; std::getline(in, name, ',');) names.push_back(name.substr(name.find_first_not_of(' ')));
        std::sort(names.begin(), names.end());
        std::string joined = "{";
        for (size_t i = 0; i < names.size(); ++i) joined += (i ? ", " : "") + names[i];
        s = joined + s.substr(close);
    }
    std::sort(v.begin(), v.end());
    return v;
}

// Tries each subset of the atoms as a model, keeps those that are minimal models of their own
// reduct and violate no constraint, and returns the ones of least cost. The work doubles with each
// atom, which is why programs stay at 8 atoms or fewer.
std::vector<std::string> bruteForce(const Program& p) {
    std::vector<std::pair<std::vector<long long>, std::string>> found;
    for (unsigned m = 0; m < (1u << p.atoms); ++m) {
        // With the model as its own candidate, this asks whether it satisfies the rules at all.
        if (!modelOfReduct(p, m, m)) continue;
        bool minimal = true;
        // Walks the proper subsets of m downwards: for m = 5 (binary 101) these are 4, 1 and 0.
        // For m = 0 the first value equals m, so the loop is skipped and the empty model counts as
        // minimal.
        for (unsigned sub = (m - 1) & m; minimal && sub != m; sub = (sub - 1) & m) {
            if (modelOfReduct(p, m, sub)) minimal = false;
            if (sub == 0) break;
        }
        if (!minimal) continue;
        bool violated = false;
        std::vector<long long> cost(p.levels, 0);
        for (const Statement& s : p.statements) {
            if (!s.head.empty()) continue;
            bool bodyTrue = true;
            for (const Literal& l : s.body) bodyTrue = bodyTrue && literalTrue(p, l, m);
            if (!bodyTrue) continue;
            if (s.weight > 0)
                cost[s.level - 1] += s.weight;
            else
                violated = true;
        }
        if (violated) continue;
        std::ostringstream out;
        out << "{";
        bool first = true;
        for (int a = 0; a < p.atoms; ++a) {
            if (!(m >> a & 1)) continue;
            out << (first ? "" : ", ") << atomName(a);
            first = false;
        }
        out << "}";
        if (p.levels > 0) {
            out << " <";
            for (int l = 0; l < p.levels; ++l) out << (l ? "," : "") << cost[l];
            out << ">";
        }
        // The text above lists level 1 first, so the order is turned only after printing. Vectors
        // then compare by the highest level: costs 3 on level 1 and 0 on level 2 become (0,3) and
        // beat (1,0).
        std::reverse(cost.begin(), cost.end());  // highest level first
        found.emplace_back(cost, out.str());
    }
    std::vector<std::string> result;
    if (found.empty()) return result;
    const auto best = std::min_element(found.begin(), found.end())->first;
    // Without weak constraints every cost vector is empty and equal, so all answer sets stay.
    for (auto& [cost, s] : found)
        if (cost == best) result.push_back(s);
    return normalised(result);
}

// Atoms below `lower` form the lower layer: their rules use only lower atoms, and
// aggregates range over them.
Program randomProgram(std::mt19937& rng, bool aggregates, bool weak) {
    auto pick = [&](int n) { return int(rng() % unsigned(n)); };
    Program p;
    p.atoms = 5 + pick(4);
    // With aggregates the lower layer has 2 to 4 of the 5 to 8 atoms, so the upper layer has at
    // least one; without them all atoms are in the one layer.
    const int lower = aggregates ? 2 + pick(3) : p.atoms;
    if (aggregates) {
        static const char* kinds[] = {"#count", "#sum", "#times", "#min", "#max"};
        for (int i = 0, n = 1 + pick(3); i < n; ++i) {
            Aggregate g{kinds[pick(5)], 0, 0, {}};
            for (int a = 0; a < lower; ++a) {
                // Each lower atom joins with chance 2 in 3, and the last one is forced in if the
                // set would otherwise be empty.
                if (pick(3) != 0 || (a == lower - 1 && g.elements.empty())) g.elements.emplace_back(pick(4), a);
            }
            // Grounding drops aggregates that its bounds already decide.
            for (int attempt = 0; attempt < 20; ++attempt) {
                g.lower = pick(4);
                g.upper = g.lower + pick(5);
                if (!decidedByBounds(g)) {
                    p.aggregates.push_back(g);
                    break;
                }
            }
        }
    }
    auto literal = [&](int maxAtom) {
        // Aggregates may appear only where the upper atoms may too. A rule with a lower head
        // passes maxAtom == lower and never gets one, which keeps recursion through aggregates
        // out. The list can be empty even in the aggregate families, when all 20 attempts gave
        // decided bounds.
        if (!p.aggregates.empty() && maxAtom > lower && pick(4) == 0) return Literal{pick(3) == 0, -1 - pick(int(p.aggregates.size()))};
        return Literal{pick(3) == 0, pick(maxAtom)};
    };
    for (int i = 0, n = 4 + pick(6); i < n; ++i) {
        Statement s;
        const bool upper = aggregates && pick(2) == 0;
        const int headFrom = upper ? lower : 0, headTo = upper ? p.atoms : lower;
        for (int h = 0, k = 1 + (pick(3) == 0); h < k; ++h) s.head.push_back(headFrom + pick(headTo - headFrom));
        std::sort(s.head.begin(), s.head.end());
        // Two draws can hit the same atom, so a head meant to be disjunctive may shrink to one
        // atom.
        s.head.erase(std::unique(s.head.begin(), s.head.end()), s.head.end());
        for (int b = 0, k = pick(3); b < k; ++b) s.body.push_back(literal(upper ? p.atoms : lower));
        p.statements.push_back(s);
    }
    // Up to two constraints; having no head, they can use both layers and aggregates without
    // closing a cycle.
    for (int i = 0, n = pick(3); i < n; ++i) {
        Statement s;
        for (int b = 0, k = 1 + pick(2); b < k; ++b) s.body.push_back(literal(p.atoms));
        p.statements.push_back(s);
    }
    if (weak) {
        const int levels = 1 + pick(2);
        for (int i = 0, n = 1 + pick(4); i < n; ++i) {
            Statement s;
            for (int b = 0, k = 1 + pick(2); b < k; ++b) s.body.push_back(literal(p.atoms));
            s.weight = 1 + pick(3);
            s.level = 1 + pick(levels);
            // Takes the level really used, not the one drawn as limit: if 2 levels are allowed but
            // only level 1 occurs, the expected cost has one entry.
            p.levels = std::max(p.levels, s.level);
            p.statements.push_back(s);
        }
    }
    return p;
}

// Sizes the globals from the current atom table before building the graph, so it must run right
// after the program is read.
bool isHeadCycleFree(const GroundProgram& g) {
    groundAtomCount = interpretationSize = GroundAtoms.size();
    DEPGRAPH<GATOM> graph(g.rules, {}, 0);
    return graph.isHCF();
}

// The seed alone determines the program, so a failure can be repeated from the seed in its
// message. Programs with head cycles are skipped, so `seeds` is an upper limit on the programs
// compared.
void compareWithBruteForce(const char* family, bool aggregates, bool weak, unsigned seeds) {
    for (unsigned seed = 1; seed <= seeds; ++seed) {
        std::mt19937 rng(seed);
        Program p = randomProgram(rng, aggregates, weak);
        const std::string source = text(p);
        const std::string prefix = std::string(family) + std::to_string(seed);
        GroundProgram g = readGround(prefix, source);
        if (!isHeadCycleFree(g)) continue;
        const std::vector<std::string> expected = bruteForce(p);
        // The first entry keeps the defaults; the others each change some search settings, which
        // may alter the path of the search but not the answer sets.
        SolveOptions options[4];
        options[1].heuristics = 0;
        options[2].negativePT = 0;
        options[2].ptCacheSize = 1;
        options[3].complementaryPT = 0;
        options[3].heuristic = {21, 6, 1015};
        for (const SolveOptions& o : options) {
            // Read anew for each option set, so that no run starts from a program an earlier run
            // has worked on.
            GroundProgram fresh = readGround(prefix, source);
            ASSERT_EQ(normalised(solve(fresh, o)), expected) << "seed " << seed << "\n" << source;
        }
    }
}

TEST(BruteForce, NormalAndDisjunctivePrograms) { compareWithBruteForce("bfn", false, false, 300); }

TEST(BruteForce, WeakConstraintsOnTwoLevels) { compareWithBruteForce("bfw", false, true, 300); }

TEST(BruteForce, Aggregates) { compareWithBruteForce("bfa", true, false, 300); }

TEST(BruteForce, AggregatesWithWeakConstraints) { compareWithBruteForce("bfaw", true, true, 200); }

}  // namespace
