#!/usr/bin/env python3
"""Writes the grounding benchmark instances into a folder, each twice: NAME.dl for
quolm and NAME.lp for the comparison grounder (same program; only the syntax of
disjunction would differ, and these programs have none).

Families (fixed seeds, so every run grounds the same programs):
  tc    transitive closure over a random graph of 400 nodes and 1200 edges
  sg    same generation over a random tree of 1200 nodes
  join  a four-literal chain join over 100000 facts (4 relations of 25000)
  comps a chain of 50000 predicates, each its own component (work per component)
  cycle a cycle of 3000 predicates, one component of 3000 iterations (work per iteration)
  long  one rule whose body has 50000 literals: a lookup and 49999 comparisons (body ordering)
  long1 the same body with the comparisons written before the lookup, grounded under -OGo1
        (built-in placement must move every comparison behind the lookup)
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


def many_components(rng):
    rules = [f"p{i}(X) :- p{i - 1}(X)." for i in range(1, 50000)]
    return ["p0(1)."], rules


def one_long_cycle(rng):
    rules = [f"p{i}(X) :- p{i - 1}(X)." for i in range(1, 3000)]
    return ["p0(1)."], rules + ["p0(X) :- p2999(X)."]


def long_body_parts():
    facts = [f"p({i})." for i in range(100)]
    comparisons = ", ".join(f"X != {2 * i}" for i in range(49999))
    return facts, comparisons


def long_body(rng):
    facts, comparisons = long_body_parts()
    return facts, [f"h(X) :- p(X), {comparisons}."]


def long_body_comparisons_first(rng):
    facts, comparisons = long_body_parts()
    return facts, [f"h(X) :- {comparisons}, p(X)."]


FAMILIES = {
    "tc": transitive_closure,
    "sg": same_generation,
    "join": chain_join,
    "comps": many_components,
    "cycle": one_long_cycle,
    "long": long_body,
    "long1": long_body_comparisons_first,
}


def main(folder):
    for name, family in FAMILIES.items():
        facts, rules = family(random.Random(name))
        text = "\n".join(facts + rules) + "\n"
        for ending in (".dl", ".lp"):
            with open(f"{folder}/{name}{ending}", "w") as out:
                out.write(text)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else ".")
