#!/usr/bin/env python3
"""Backjumping leaves only subtrees without answer sets: on random programs the
search with it and without it (QUOLM_NO_BACKJUMP=1) must print the same answer
sets in the same order. Odd seeds take a program of random_programs.py (normal,
disjunctive and weak-constraint programs, 2QBF and strategic companies), even
seeds a random 3-SAT instance near the threshold, sometimes with weak
constraints, where the plain choice jumps often. Each program runs in
a few modes: every answer set (with the lookahead heuristic and with the plain
choice, where most jumps happen), the first two, every answer set with the costs
traced, brave and cautious reasoning over a query on its last predicate, and one
heuristic or model-check variant.

Usage: backjumping.py QUOLM FIRST_SEED LAST_SEED
Exit status 0 when every seed agrees, 1 on a difference (the program is printed).
"""

import os
import random
import subprocess
import sys
import tempfile

from random_programs import CHECK_OPTIONS, QUOLM_OPTIONS, make_program
from seed_runner import seed_main


def run(quolm, path, options, backjumping):
    env = dict(os.environ)
    env.pop("QUOLM_NO_BACKJUMP", None)
    if not backjumping:
        env["QUOLM_NO_BACKJUMP"] = "1"
    arguments = options if options[-1].endswith(".dl") else options + [path]
    result = subprocess.run([quolm] + arguments, capture_output=True, text=True, env=env, timeout=60)
    return result.returncode, result.stdout


def query_on_last_predicate(program):
    predicates = getattr(program, "predicates", None)
    if not predicates:
        return None
    name, arity = predicates[-1]
    variables = ",".join("V%d" % i for i in range(arity))
    return "%s%s?\n" % (name, "(" + variables + ")" if arity else "")


class SatProgram:
    """A random 3-SAT instance in the guess-and-check encoding."""

    def __init__(self, rng):
        variables = rng.randint(12, 26)
        text = "var(1..%d).\nt(X) v f(X) :- var(X).\n" % variables
        for _ in range(int(rng.uniform(3.6, 4.6) * variables)):
            chosen = rng.sample(range(1, variables + 1), 3)
            text += ":- " + ", ".join(("f(%d)" if rng.random() < 0.5 else "t(%d)") % v for v in chosen) + ".\n"
        if rng.random() < 0.4:
            for v in rng.sample(range(1, variables + 1), 4):
                text += ":~ t(%d). [%d:%d]\n" % (v, rng.randint(1, 3), rng.randint(1, 2))
        self.predicates = [("t", 1)]
        self.body = text

    def text(self, _dialect):
        return self.body


def check(seed, quolm):
    program = make_program(seed) if seed % 2 else SatProgram(random.Random(seed))
    rng = random.Random(seed)
    variant = rng.choice(QUOLM_OPTIONS[1:] + CHECK_OPTIONS)
    modes = [["-n=0"], ["-n=0", "-OH-"], ["-n=2", "-OH-"], ["-n=0", "-wctrace", "-OH-"], ["-n=0"] + variant]
    with tempfile.TemporaryDirectory() as scratch:
        path = os.path.join(scratch, "seed%d.dl" % seed)
        with open(path, "w") as f:
            f.write(program.text(0))
        query = query_on_last_predicate(program)
        if query:
            query_path = os.path.join(scratch, "seed%d-query.dl" % seed)
            with open(query_path, "w") as f:
                f.write(program.text(0) + query)
            modes += [["-brave", query_path], ["-cautious", "-OH-", query_path]]
        for options in modes:
            with_jumps = run(quolm, path, options, True)
            without = run(quolm, path, options, False)
            if with_jumps != without:
                return "seed %d, options %s: output differs\n--- with backjumping\n%s\n--- without\n%s\n%s" % (
                    seed, " ".join(options), with_jumps[1], without[1], program.text(0))
    return None


if __name__ == "__main__":
    sys.exit(seed_main(sys.argv, __doc__, check))
