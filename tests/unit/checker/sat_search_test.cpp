#include "checker/sat_search.h"

#include "checker/conflict_driven_search.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

// Clauses in the usual signed notation: k is variable k - 1 true, -k false.
// Variable v stands for atom 10 + v, so that the model mask shows the mapping.
using Clauses = std::vector<std::vector<int>>;
constexpr unsigned ATOM_OFFSET = 10;

CheckProgram cnf(int variables, const Clauses& clauses) {
    CheckProgram p;
    for (int v = 0; v < variables; ++v) p.atomOfVariable.push_back(ATOM_OFFSET + unsigned(v));
    p.clauseStart.assign(1, 0);
    for (const auto& clause : clauses) {
        for (int l : clause)
            p.literals.push_back(l > 0 ? CheckProgram::positiveLiteral(l - 1) : CheckProgram::negativeLiteral(-l - 1));
        p.clauseStart.push_back(uint32_t(p.literals.size()));
    }
    return p;
}

// `model` holds '1' or '0' per variable.
bool satisfies(const Clauses& clauses, const std::string& model) {
    for (const auto& clause : clauses) {
        bool holds = false;
        for (int l : clause) holds = holds || (model[std::abs(l) - 1] == '1') == (l > 0);
        if (!holds) return false;
    }
    return true;
}

// Solves and checks that a reported model satisfies every clause.
bool solveAndCheck(SatSolver& solver, int variables, const Clauses& clauses, std::string* model = nullptr) {
    const CheckProgram p = cnf(variables, clauses);
    std::vector<char> mask(ATOM_OFFSET + variables + 5, 7);
    const bool sat = solver.satCheck(p, mask.data(), mask.size());
    if (!sat) {
        EXPECT_EQ(mask, std::vector<char>(mask.size(), 7)) << "an unsatisfiable instance writes nothing";
        return false;
    }
    std::string found(variables, '0');
    for (size_t a = 0; a < mask.size(); ++a) {
        const bool variable = a >= ATOM_OFFSET && a < ATOM_OFFSET + unsigned(variables);
        if (!variable) {
            EXPECT_EQ(mask[a], 0) << "atom " << a << " is no variable";
        } else if (mask[a]) {
            found[a - ATOM_OFFSET] = '1';
        }
    }
    EXPECT_TRUE(satisfies(clauses, found));
    if (model) *model = found;
    return true;
}

TEST(SatSearch, SmallInstances) {
    struct Case {
        const char* name;
        int variables;
        Clauses clauses;
        bool satisfiable;
    };
    const Case cases[] = {
        {"no clauses", 2, {}, true},
        {"decided by its unit clauses", 3, {{1}, {-2}, {-1, 2, 3}}, true},
        {"two unit clauses on one variable clash", 2, {{1}, {-1}, {1, 2}}, false},
        {"a unit clause empties a binary one", 2, {{1}, {-1, 2}, {-2}}, false},
        {"all four clauses over two variables", 2, {{1, 2}, {1, -2}, {-1, 2}, {-1, -2}}, false},
        {"needs a branch", 3, {{1, 2}, {-1, 3}, {-2, -3}, {1, -3}}, true},
        {"pigeons: three into two holes", 6,
         {{1, 2}, {3, 4}, {5, 6}, {-1, -3}, {-1, -5}, {-3, -5}, {-2, -4}, {-2, -6}, {-4, -6}},
         false},
    };
    for (const Case& c : cases) {
        SatSolver solver;
        EXPECT_EQ(solveAndCheck(solver, c.variables, c.clauses), c.satisfiable) << c.name;
    }
}

// Random clauses over n variables: `lengths` lists the clause lengths to draw
// from, `m` clauses in all.
Clauses randomClauses(std::mt19937& rng, int n, int m, const std::vector<int>& lengths) {
    Clauses clauses(m);
    for (auto& clause : clauses) {
        const int length = lengths[rng() % lengths.size()];
        std::vector<char> used(n, 0);
        for (int k = 0; k < length; ++k) {
            const int v = int(rng() % unsigned(n));
            if (used[v]) continue;
            used[v] = 1;
            clause.push_back(rng() % 2 ? v + 1 : -(v + 1));
        }
    }
    return clauses;
}

// A random instance of up to 16 variables and of any density (seeded); whether it
// has a model, by trying all assignments.
bool smallRandomInstance(unsigned seed, int& n, Clauses& clauses) {
    std::mt19937 rng(seed);
    n = 3 + int(rng() % 14);
    clauses = randomClauses(rng, n, int(rng() % unsigned(6 * n)), {1, 2, 3, 4, 1, 2, 3, 4, 3, 6});
    for (unsigned a = 0; a < (1u << n); ++a) {
        std::string model(n, '0');
        for (int v = 0; v < n; ++v) model[v] = (a >> v & 1) ? '1' : '0';
        if (satisfies(clauses, model)) return true;
    }
    return false;
}

// Every look-ahead fixes variables by its failures, and a failure that is not one
// would lose models: random instances of every density against all assignments.
TEST(SatSearch, AgreesWithAllAssignmentsOnRandomInstances) {
    SatSolver solver;
    for (unsigned seed = 1; seed <= 3000; ++seed) {
        int n = 0;
        Clauses clauses;
        const bool expected = smallRandomInstance(seed, n, clauses);
        ASSERT_EQ(solveAndCheck(solver, n, clauses), expected) << "seed " << seed;
    }
}

// A variable left unassigned when the last clause became satisfied reports the
// value it was last given in this instance, never one from an earlier instance.
// Here variables 3..12 form an equivalence cycle, enough candidates that the
// branching step examines nothing else; branching on 3 satisfies the clauses of
// 1 and 2, which no look-ahead ever assigns.
TEST(SatSearch, AnInstanceReportsTheSameModelAfterAnyOther) {
    const int n = 12;
    Clauses later{{3, 1, 2}, {3, -1, -2}, {3, 1, -2}};
    for (int a = 3; a <= n; ++a) {
        const int next = a == n ? 3 : a + 1;
        later.push_back({-a, next});
        later.push_back({a, -next});
    }
    SatSolver fresh;
    std::string alone;
    ASSERT_TRUE(solveAndCheck(fresh, n, later, &alone));
    SatSolver reused;
    Clauses allTrue;
    for (int v = 1; v <= n; ++v) allTrue.push_back({v});
    ASSERT_TRUE(solveAndCheck(reused, n, allTrue));
    std::string afterOther;
    ASSERT_TRUE(solveAndCheck(reused, n, later, &afterOther));
    EXPECT_EQ(afterOther, alone);
}

// Tables are sized by the instance: more variables, clauses and unit-queue
// entries than any fixed capacity would hold.
TEST(SatSearch, InstancesBeyondAHundredThousandVariables) {
    const int n = 150000;
    Clauses chain{{1}};
    for (int v = 1; v < n; ++v) chain.push_back({-v, v + 1});
    for (int v = 1; v < n; v += 2) chain.push_back({-v, v + 1, -(v + 1)});
    SatSolver solver;
    EXPECT_TRUE(solver.satCheck(cnf(n, chain), nullptr, 0));
    chain.push_back({-n});
    EXPECT_FALSE(solver.satCheck(cnf(n, chain), nullptr, 0));
}

// The branch goes to the candidate with the largest weight r0 + r1 + 1024 r0 r1 + 1
// (r0, r1 the clauses its two look-aheads shortened). Variable 1 shortens 2100
// clauses either way, a weight beyond 32 bits; variable 2 shortens 1000. Eight
// more candidates keep the first scoring pass, and pure literals satisfy every
// clause during it, so the branch alone decides the model's values of 1 and 2.
TEST(SatSearch, BranchingWeightsBeyondThirtyTwoBits) {
    int next = 11;  // 1 and 2 compete, 3 to 10 are the other candidates
    Clauses clauses;
    auto fresh = [&] { return next++; };
    auto candidate = [&](int v, int shortened) {
        for (int sign : {1, -1}) {
            clauses.push_back({sign * v, fresh()});
            clauses.push_back({sign * v, fresh()});
            for (int k = 0; k < shortened; ++k) clauses.push_back({-sign * v, fresh(), fresh()});
        }
    };
    candidate(1, 2100);
    candidate(2, 1000);
    for (int v = 3; v <= 10; ++v) candidate(v, 0);
    const int n = next - 1;
    SatSolver solver;
    const CheckProgram p = cnf(n, clauses);
    std::vector<char> mask(ATOM_OFFSET + n, 0);
    ASSERT_TRUE(solver.satCheck(p, mask.data(), mask.size()));
    EXPECT_EQ(mask[ATOM_OFFSET + 0], 1) << "the heavier candidate is branched on";
    EXPECT_EQ(mask[ATOM_OFFSET + 1], 0);
}

// Clauses shaped like the check program of a saturation encoding: pairs of atoms
// t, f that exclude each other and each imply the hub w, the head-only clause
// over the pairs, and clauses "w implies one of four pair atoms".
Clauses saturationClauses(std::mt19937& rng, int pairs, int terms) {
    const int w = 2 * pairs + 1;
    Clauses clauses(1);
    for (int p = 0; p < pairs; ++p) {
        const int t = 2 * p + 1, f = 2 * p + 2;
        clauses[0].push_back(rng() % 2 ? t : f);
        clauses.push_back({-t, -f});
        clauses.push_back({w, -t});
        clauses.push_back({w, -f});
    }
    for (int k = 0; k < terms; ++k) {
        Clauses::value_type clause;
        std::vector<char> used(pairs, 0);
        while (clause.size() < 4) {
            const int p = int(rng() % unsigned(pairs));
            if (used[p]) continue;
            used[p] = 1;
            clause.push_back(2 * p + 1 + int(rng() % 2));
        }
        clause.push_back(-w);
        clauses.push_back(clause);
    }
    return clauses;
}

// The model the search reports is the unfounded set the model generator steers its
// later quick re-checks by, so the search must keep finding the very models it
// finds today, down to the values of variables that no clause needed any more.
// Each family of random instances is pinned by a digest of its verdicts and models.
TEST(SatSearch, FindsTheSameModelsAsBefore) {
    struct Family {
        const char* name;
        std::function<Clauses(std::mt19937&, int&)> instance;
        uint64_t digest;
    };
    const Family families[] = {
        {"sparse 3-SAT",
         [](std::mt19937& rng, int& n) {
             n = 20 + int(rng() % 60);
             return randomClauses(rng, n, 3 * n, {3});
         },
         0x0b5daf84c520d152ull},
        {"3-SAT near the threshold",
         [](std::mt19937& rng, int& n) {
             n = 20 + int(rng() % 40);
             return randomClauses(rng, n, 43 * n / 10, {3});
         },
         0xcf7075b59526fe03ull},
        {"mixed lengths with units",
         [](std::mt19937& rng, int& n) {
             n = 10 + int(rng() % 70);
             return randomClauses(rng, n, n + int(rng() % unsigned(2 * n)), {1, 2, 3, 3, 4, 5, 7});
         },
         0x9093ccdd38298c0eull},
        {"binary-heavy",
         [](std::mt19937& rng, int& n) {
             n = 30 + int(rng() % 90);
             return randomClauses(rng, n, 2 * n, {2, 2, 2, 3, 6});
         },
         0xf3301285997603afull},
        {"saturation check programs",
         [](std::mt19937& rng, int& n) {
             const int pairs = 8 + int(rng() % 50);
             n = 2 * pairs + 1;
             return saturationClauses(rng, pairs, 2 * pairs + int(rng() % unsigned(4 * pairs)));
         },
         0x1a3ff1661bc101abull},
    };
    for (const Family& family : families) {
        SatSolver solver;
        uint64_t digest = 14695981039346656037ull;
        auto add = [&](unsigned byte) { digest = (digest ^ byte) * 1099511628211ull; };
        for (unsigned seed = 1; seed <= 300; ++seed) {
            std::mt19937 rng(seed);
            int n = 0;
            const Clauses clauses = family.instance(rng, n);
            std::string model;
            const bool sat = solveAndCheck(solver, n, clauses, &model);
            add(sat);
            if (!sat) continue;
            for (char value : model) add(unsigned(value));
        }
        EXPECT_EQ(digest, family.digest) << family.name;
    }
}

// The conflict-driven test stands in for the look-ahead search on the instances
// it finds without a model, so the two must agree on every verdict: against
// all assignments on small instances, against the look-ahead search on larger
// ones, with one test object reused throughout as the model checker reuses it.
TEST(ConflictDrivenSearch, AgreesWithTheLookAheadSearch) {
    using Verdict = ConflictDrivenSearch::Verdict;
    ConflictDrivenSearch test;
    for (unsigned seed = 1; seed <= 1000; ++seed) {
        int n = 0;
        Clauses clauses;
        const bool expected = smallRandomInstance(seed, n, clauses);
        ASSERT_EQ(test.decide(cnf(n, clauses)), expected ? Verdict::SATISFIABLE : Verdict::UNSATISFIABLE)
            << "seed " << seed;
    }
    SatSolver solver;
    for (unsigned seed = 1; seed <= 300; ++seed) {
        std::mt19937 rng(seed);
        int n = 0;
        Clauses clauses;
        if (seed % 2) {
            n = 20 + int(rng() % 40);
            clauses = randomClauses(rng, n, 43 * n / 10, {3});
        } else {
            const int pairs = 8 + int(rng() % 50);
            n = 2 * pairs + 1;
            clauses = saturationClauses(rng, pairs, 2 * pairs + int(rng() % unsigned(4 * pairs)));
        }
        const CheckProgram p = cnf(n, clauses);
        ASSERT_EQ(test.decide(p), solver.satCheck(p, nullptr, 0) ? Verdict::SATISFIABLE : Verdict::UNSATISFIABLE)
            << "seed " << seed;
    }
}

}  // namespace
