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


def strategic(rng, companies, producers=2, controllers=3, products_per_company=4):
    """Each product is made by PRODUCERS companies, each company has CONTROLLERS
    controllers."""
    lines = []
    for product in range(products_per_company * companies):
        makers = rng.sample(range(companies), producers)
        lines.append("produced_by(p%d,%s)." % (product, ",".join("c%d" % c for c in makers)))
    for company in range(companies):
        owners = rng.sample([c for c in range(companies) if c != company], controllers)
        lines.append("controlled_by(c%d,%s)." % (company, ",".join("c%d" % c for c in owners)))
    makers = ["P%d" % i for i in range(producers)]
    owners = ["C%d" % i for i in range(controllers)]
    lines += [" v ".join("strat(%s)" % p for p in makers) + " :- produced_by(X,%s)." % ",".join(makers),
              "strat(W) :- controlled_by(W,%s), %s." % (",".join(owners), ", ".join("strat(%s)" % c for c in owners))]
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
