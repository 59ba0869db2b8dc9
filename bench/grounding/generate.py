#!/usr/bin/env python3
"""Writes the grounding benchmark instances into a folder, each twice: NAME.dl for
quolm and NAME.lp for the comparison grounder (same program; only the syntax of
disjunction would differ, and these programs have none).

Families (fixed seeds, so every run grounds the same programs):
  tc    transitive closure over a random graph of 400 nodes and 1200 edges
  sg    same generation over a random tree of 1200 nodes
  join  a four-literal chain join over 100000 facts (4 relations of 25000)
"""
import random
import sys


def transitive_closure(rng):
    edges = set()
    while len(edges) < 1200:
        a, b = rng.randrange(400), rng.randrange(400)
        if a != b:
            edges.add((a, b))
    facts = [f"e({a},{b})." for a, b in sorted(edges)]
    rules = ["t(X,Y) :- e(X,Y).", "t(X,Y) :- t(X,Z), e(Z,Y)."]
    return facts, rules


def same_generation(rng):
    facts = [f"par({child},{rng.randrange(child)})." for child in range(1, 1200)]
    rules = ["sg(X,Y) :- par(X,P), par(Y,P).", "sg(X,Y) :- par(X,XP), sg(XP,YP), par(Y,YP)."]
    return facts, rules


def chain_join(rng):
    facts = []
    for relation in ("r", "s", "t", "u"):
        pairs = set()
        while len(pairs) < 25000:
            pairs.add((rng.randrange(12500), rng.randrange(12500)))
        facts += [f"{relation}({a},{b})." for a, b in sorted(pairs)]
    rules = ["q(A,E) :- r(A,B), s(B,C), t(C,D), u(D,E)."]
    return facts, rules


FAMILIES = {"tc": transitive_closure, "sg": same_generation, "join": chain_join}


def main(folder):
    for name, family in FAMILIES.items():
        facts, rules = family(random.Random(name))
        text = "\n".join(facts + rules) + "\n"
        for ending in (".dl", ".lp"):
            with open(f"{folder}/{name}{ending}", "w") as out:
                out.write(text)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else ".")
