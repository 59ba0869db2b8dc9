#!/usr/bin/env python3
"""Backjumping leaves only subtrees without answer sets: on random programs the
search with it and without it (QUOLM_NO_BACKJUMP=1) must print the same answer
sets in the same order. Each seed's program (from random_programs.py: normal,
disjunctive and weak-constraint programs, 2QBF and strategic companies) runs in
a few modes: every answer set, the first two, every answer set with the costs
traced, and one heuristic or model-check variant.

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
    result = subprocess.run([quolm] + options + [path], capture_output=True, text=True, env=env, timeout=60)
    return result.returncode, result.stdout


def check(seed, quolm):
    program = make_program(seed)
    rng = random.Random(seed)
    variant = rng.choice(QUOLM_OPTIONS[1:] + CHECK_OPTIONS)
    modes = [["-n=0"], ["-n=2"], ["-n=0", "-wctrace"], ["-n=0"] + variant]
    with tempfile.TemporaryDirectory() as scratch:
        path = os.path.join(scratch, "seed%d.dl" % seed)
        with open(path, "w") as f:
            f.write(program.text(0))
        for options in modes:
            with_jumps = run(quolm, path, options, True)
            without = run(quolm, path, options, False)
            if with_jumps != without:
                return "seed %d, options %s: output differs\n--- with backjumping\n%s\n--- without\n%s\n%s" % (
                    seed, " ".join(options), with_jumps[1], without[1], program.text(0))
    return None


if __name__ == "__main__":
    sys.exit(seed_main(sys.argv, __doc__, check))
