#!/usr/bin/env python3
"""Writes the model-checker benchmark instances into a folder, each as NAME.dl
(quolm) and NAME.lp (clingo): programs that are not head-cycle-free, so that
every candidate needs a minimality check.

  strategic  strategic companies (all answer sets): each product is made by two
             companies, each company has three controllers; a random instance
  qbf        the first answer set of a random 2QBF (exists X for all Y: a DNF
             holds whose terms have one literal of X and three of Y) in the
             saturation encoding

Usage: generate.py FOLDER [SCALE]   (SCALE multiplies the default sizes)
"""
import os
import random
import sys


def write(folder, name, quolm, clingo_show=""):
    with open(os.path.join(folder, name + ".dl"), "w") as f:
        f.write(quolm)
    with open(os.path.join(folder, name + ".lp"), "w") as f:
        f.write(quolm.replace(" v ", ";") + clingo_show)


def strategic(rng, companies):
    lines = []
    for product in range(4 * companies):
        y, z = rng.sample(range(companies), 2)
        lines.append("produced_by(p%d,c%d,c%d)." % (product, y, z))
    for company in range(companies):
        controllers = rng.sample([c for c in range(companies) if c != company], 3)
        lines.append("controlled_by(c%d,%s)." % (company, ",".join("c%d" % c for c in controllers)))
    lines += ["strat(Y) v strat(Z) :- produced_by(X,Y,Z).",
              "strat(W) :- controlled_by(W,X,Y,Z), strat(X), strat(Y), strat(Z)."]
    return "\n".join(lines) + "\n"


def qbf(rng, exists, forall, terms):
    lines = ["ex(x%d)." % i for i in range(exists)] + ["all(y%d)." % i for i in range(forall)]
    lines += ["t(X) v f(X) :- ex(X).", "t(Y) v f(Y) :- all(Y).", "t(Y) :- w, all(Y).", "f(Y) :- w, all(Y).",
              ":- not w."]
    for _ in range(terms):
        term = ["x%d" % rng.randrange(exists)] + ["y%d" % y for y in rng.sample(range(forall), 3)]
        lines.append("w :- " + ", ".join(rng.choice("tf") + "(%s)" % v for v in term) + ".")
    return "\n".join(lines) + "\n"


def main(argv):
    folder = argv[1]
    scale = float(argv[2]) if len(argv) > 2 else 1.0
    # Every answer set is printed, of the strategic companies only (quolm: -filter=strat).
    write(folder, "strategic", strategic(random.Random(8), int(SIZES["strategic"] * scale)), "#show strat/1.\n")
    exists, forall, terms = SIZES["qbf"]
    write(folder, "qbf", qbf(random.Random(8), int(exists * scale), int(forall * scale), int(terms * scale)))


# Sizes at which clingo takes about a second.
SIZES = {"strategic": 92, "qbf": (42, 63, 346)}

if __name__ == "__main__":
    main(sys.argv)
