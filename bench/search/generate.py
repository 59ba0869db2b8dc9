#!/usr/bin/env python3
"""Writes the search benchmark instances into a folder, each as NAME.dl (quolm)
and NAME.lp (clingo): the same guess-and-check encoding in both languages. Every
instance comes from a fixed seed; the expected answer was checked with clingo.

  easycol-N   3-colouring of a random graph well below the hard edge/node ratio
              (N = 1000, 2000, 4000, 8000 nodes: the time should grow linearly)
  colouring   3-colouring of a random graph at the hard ratio 2.3; satisfiable
  sat         random 3-SAT at the threshold ratio 4.26 as guess and constraints;
              satisfiable
  qbf-sat,    2QBF (exists X for all Y: a DNF) in the saturation encoding, a
  qbf-unsat   disjunctive program with head cycles; satisfiable / unsatisfiable
  hamilton    a Hamiltonian cycle in a random graph with a planted cycle
              (reachability through the chosen arcs: unfounded sets)
  queens      N-queens (binary constraints)
  strategic   strategic companies (disjunctive, with head cycles: each product
              made by four companies, each company controlled by three), the
              first answer set in which a given company is strategic
  cover       minimum vertex cover by weak constraints (optimum)

Usage: generate.py FOLDER [SCALE]   (SCALE multiplies the default sizes)
"""
import importlib.util
import os
import random
import sys


def write(folder, name, quolm, clingo):
    with open(os.path.join(folder, name + ".dl"), "w") as f:
        f.write(quolm)
    with open(os.path.join(folder, name + ".lp"), "w") as f:
        f.write(clingo)


def both(text):
    """The clingo text of a quolm text without weak constraints: disjunction ";"."""
    return text.replace(" v ", ";")


def checker_instances():
    """The strategic companies and 2QBF writers of the model-checker suite."""
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "checker", "generate.py")
    spec = importlib.util.spec_from_file_location("checker_generate", path)
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


def colouring(rng, nodes, ratio):
    edges = set()
    while len(edges) < int(ratio * nodes):
        a, b = rng.sample(range(1, nodes + 1), 2)
        edges.add((min(a, b), max(a, b)))
    facts = "node(1..%d).\n" % nodes + "".join("edge(%d,%d).\n" % e for e in sorted(edges))
    rules = ("col(X,r) v col(X,g) v col(X,b) :- node(X).\n"
             ":- edge(X,Y), col(X,C), col(Y,C).\n")
    return facts + rules, both(facts + rules)


def queens(n):
    text = ("d(1..%d).\n" % n +
            "q(X,Y) v nq(X,Y) :- d(X), d(Y).\n"
            "hasq(X) :- q(X,Y).\n"
            ":- d(X), not hasq(X).\n"
            ":- q(X,Y1), q(X,Y2), Y1 < Y2.\n"
            ":- q(X1,Y), q(X2,Y), X1 < X2.\n"
            ":- q(X1,Y1), q(X2,Y2), X1 < X2, S = X1 + Y1, S = X2 + Y2.\n"
            ":- q(X1,Y1), q(X2,Y2), X1 < X2, S = X1 + Y2, S = X2 + Y1.\n")
    # The sums of two coordinates must lie inside quolm's integer range.
    return "#maxint=%d.\n" % (2 * n) + text, both(text)


def sat(rng, variables):
    clauses = []
    for _ in range(int(4.26 * variables)):
        chosen = rng.sample(range(1, variables + 1), 3)
        clauses.append([(v, rng.random() < 0.5) for v in chosen])
    text = "var(1..%d).\nt(X) v f(X) :- var(X).\n" % variables
    # A clause is violated when each of its literals is false.
    for clause in clauses:
        text += ":- " + ", ".join(("f(%d)" if positive else "t(%d)") % v for v, positive in clause) + ".\n"
    return text, both(text)


def hamilton(rng, nodes):
    order = list(range(1, nodes + 1))
    rng.shuffle(order)
    arcs = {(order[i], order[(i + 1) % nodes]) for i in range(nodes)}
    while len(arcs) < 4 * nodes:
        a, b = rng.sample(range(1, nodes + 1), 2)
        arcs.add((a, b))
    facts = "node(1..%d).\nstart(1).\n" % nodes + "".join("arc(%d,%d).\n" % a for a in sorted(arcs))
    rules = ("in(X,Y) v out(X,Y) :- arc(X,Y).\n"
             ":- in(X,Y), in(X,Z), Y != Z.\n"
             ":- in(X,Y), in(Z,Y), X != Z.\n"
             # The start is reached only back along the cycle, so that a path
             # through every node is not enough.
             "reached(Y) :- start(X), in(X,Y).\n"
             "reached(Y) :- reached(X), in(X,Y).\n"
             ":- node(X), not reached(X).\n")
    return facts + rules, both(facts + rules)


def cover(rng, nodes):
    edges = set()
    while len(edges) < int(1.5 * nodes):
        a, b = rng.sample(range(1, nodes + 1), 2)
        edges.add((min(a, b), max(a, b)))
    facts = "node(1..%d).\n" % nodes + "".join("edge(%d,%d).\n" % e for e in sorted(edges))
    rules = "in(X) v out(X) :- node(X).\n:- edge(X,Y), out(X), out(Y).\n"
    return facts + rules + ":~ in(X). [1:1]\n", both(facts + rules) + ":~ in(X). [1@1,X]\n"


def qbf(checker, seed, sizes):
    text = checker.qbf(random.Random(seed), *sizes)
    return text, both(text)


def strategic(checker, companies):
    # The first answer set in which the company is strategic: the constraint that
    # "-brave" with a query strat(c)? adds, written out so that both systems read it.
    rng = random.Random(SEEDS["strategic"])
    text = checker.strategic(rng, companies, producers=4, controllers=3, products_per_company=1)
    text += ":- not strat(%s).\n" % STRATEGIC_COMPANY
    return text, both(text)


# Seeds of the random instances. For a family at a size where clingo takes about a
# second, the seed whose instance has the stated answer and takes clingo closest to
# a second; for 2QBF among those, the first on which quolm ends within two minutes.
# The Hamiltonian cycle and the strategic companies are easy for clingo whatever
# the seed: there a seed (and a company) on which quolm's search runs long, tens of
# thousands of choice points, but ends within two minutes.
SEEDS = {"easycol": 7, "colouring": 7, "sat": 5, "qbf-sat": 3, "qbf-unsat": 3, "hamilton": 2,
         "strategic": 8, "cover": 7}
STRATEGIC_COMPANY = "c5"

# Sizes at which clingo takes about a second; the Hamiltonian cycle, queens and
# strategic companies at sizes where clingo takes a fraction of a second and
# quolm's search is far behind. 2QBF: (existential variables, universal
# variables, terms).
SIZES = {"colouring": 450, "sat": 240, "qbf-sat": (42, 63, 346), "qbf-unsat": (38, 57, 311),
         "hamilton": 60, "queens": 24, "strategic": 400, "cover": 60}
EASY_COLOURING_NODES = (1000, 2000, 4000, 8000)
EASY_COLOURING_RATIO = 2.0


def instances(scale):
    """Yields (name, quolm text, clingo text) of every instance."""
    checker = checker_instances()

    def size(name):
        value = SIZES[name]
        return tuple(int(v * scale) for v in value) if isinstance(value, tuple) else int(value * scale)

    for nodes in (int(n * scale) for n in EASY_COLOURING_NODES):
        yield "easycol-%d" % nodes, *colouring(random.Random(SEEDS["easycol"]), nodes, EASY_COLOURING_RATIO)
    yield "colouring", *colouring(random.Random(SEEDS["colouring"]), size("colouring"), 2.3)
    yield "sat", *sat(random.Random(SEEDS["sat"]), size("sat"))
    yield "qbf-sat", *qbf(checker, SEEDS["qbf-sat"], size("qbf-sat"))
    yield "qbf-unsat", *qbf(checker, SEEDS["qbf-unsat"], size("qbf-unsat"))
    yield "hamilton", *hamilton(random.Random(SEEDS["hamilton"]), size("hamilton"))
    yield "queens", *queens(size("queens"))
    yield "strategic", *strategic(checker, size("strategic"))
    yield "cover", *cover(random.Random(SEEDS["cover"]), size("cover"))


def main():
    folder = sys.argv[1]
    scale = float(sys.argv[2]) if len(sys.argv) > 2 else 1.0
    for name, quolm, clingo in instances(scale):
        write(folder, name, quolm, clingo)


if __name__ == "__main__":
    main()
