#!/usr/bin/env python3
"""Writes the search benchmark instances into a folder, each as NAME.dl (quolm)
and NAME.lp (clingo): the same guess-and-check encoding in both languages.

  colouring  3-colouring of a random graph near the hard edge/node ratio 2.3
  queens     N-queens
  sat        random 3-SAT near the threshold ratio 4.26, as guess and constraints
  hamilton   a Hamiltonian cycle in a random graph with a planted cycle
  cover      minimum vertex cover by weak constraints (optimum)

Usage: generate.py FOLDER [SCALE]   (SCALE multiplies the default sizes)
"""
import os
import random
import sys


def write(folder, name, quolm, clingo):
    with open(os.path.join(folder, name + ".dl"), "w") as f:
        f.write(quolm)
    with open(os.path.join(folder, name + ".lp"), "w") as f:
        f.write(clingo)


def both(text):
    """The clingo text of a quolm text: disjunction ";", weak constraints with their terms."""
    return text.replace(" v ", ";")


def colouring(rng, nodes):
    edges = set()
    while len(edges) < int(2.3 * nodes):
        a, b = rng.sample(range(1, nodes + 1), 2)
        edges.add((min(a, b), max(a, b)))
    facts = "node(1..%d).\n" % nodes + "".join("edge(%d,%d).\n" % e for e in sorted(edges))
    rules = ("col(X,r) v col(X,g) v col(X,b) :- node(X).\n"
             ":- edge(X,Y), col(X,C), col(Y,C).\n")
    return facts + rules, both(facts + rules)


def queens(n):
    text = ("#maxint=%d.\n" % (2 * n) + "d(1..%d).\n" % n +
            "q(X,Y) v nq(X,Y) :- d(X), d(Y).\n"
            "hasq(X) :- q(X,Y).\n"
            ":- d(X), not hasq(X).\n"
            ":- q(X,Y1), q(X,Y2), Y1 < Y2.\n"
            ":- q(X1,Y), q(X2,Y), X1 < X2.\n"
            ":- q(X1,Y1), q(X2,Y2), X1 < X2, S = X1 + Y1, S = X2 + Y2.\n"
            ":- q(X1,Y1), q(X2,Y2), X1 < X2, S = X1 + Y2, S = X2 + Y1.\n")
    return text, both(text.replace("#maxint=%d.\n" % (2 * n), ""))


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
             "reached(X) :- start(X).\n"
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


# Sizes at which clingo takes about a second on the reference machine.
SIZES = {"colouring": 460, "queens": 40, "sat": 232, "hamilton": 1800, "cover": 60}


def instance(name, size):
    rng = random.Random(7)
    if name == "queens":
        return queens(size)
    return {"colouring": colouring, "sat": sat, "hamilton": hamilton, "cover": cover}[name](rng, size)


def main():
    folder = sys.argv[1]
    scale = float(sys.argv[2]) if len(sys.argv) > 2 else 1.0
    for name, size in SIZES.items():
        write(folder, name, *instance(name, int(size * scale)))


if __name__ == "__main__":
    main()
