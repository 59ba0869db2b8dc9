#!/usr/bin/env python3
"""Small propositional programs whose answer sets are found by enumeration.

Each seed makes a program over at most seven atoms: disjunctive rules whose heads
may hold every atom, positive cycles through them (so that candidates need the
model checker), constraints, and weak constraints on up to five levels with
fractional weights. The reference is computed here, by testing every subset of
the atoms for being a minimal model of its reduct, so no other system is needed
and no difference between input languages can hide a fault. quolm must print
exactly the answer sets (with weak constraints: exactly the optimal ones, each
followed by its cost line, every level written out), under several option
settings, and "-n=" must print the requested number of them.

Usage: enumerated_programs.py QUOLM FIRST_SEED LAST_SEED
Exit status 0 when every seed agrees, 1 on a mismatch (the program is printed).
"""

import itertools
import os
import random
import subprocess
import sys
import tempfile

from seed_runner import seed_main

OPTION_SETTINGS = [[], ["-OH-"], ["--pospts"], ["-OMm=9"], ["-OMm=5", "--nocomplpt"], ["-OMm=1", "-OPf-"],
                   ["--ptcache=1", "--cannotchoosecomplpt"]]
WEIGHTS = [1, 2, 5, 999, 1000, 1500, 2500, 2000000]  # thousandths


class Program:
    def __init__(self, rng):
        atoms = ["a%d" % i for i in range(rng.randint(3, 7))]
        self.rules = []  # (head atoms, positive body, negative body); constraints have no head
        self.weak = []  # (positive, negative, weight in thousandths, level)
        for _ in range(rng.randint(1, 4)):
            pos, neg = self.body(rng, atoms, 2)
            self.rules.append((rng.sample(atoms, rng.randint(1, len(atoms))), pos, neg))
        # Positive rules between atoms of one disjunctive head make head cycles.
        for _ in range(rng.randint(0, 5)):
            head = rng.choice(self.rules)[0]
            self.rules.append(([rng.choice(head)], rng.sample(atoms if rng.random() < 0.3 else head, 1), []))
        for _ in range(rng.randint(0, 3)):
            self.rules.append(([],) + self.body(rng, atoms, 3, at_least=1))
        levels = rng.randint(1, 5)
        for _ in range(rng.randint(0, 6)):
            self.weak.append(self.body(rng, atoms, 2, at_least=1) + (rng.choice(WEIGHTS), rng.randint(1, levels)))

    @staticmethod
    def body(rng, atoms, most, at_least=0):
        pos, neg = [], []
        for a in rng.sample(atoms, rng.randint(at_least, most)):
            (neg if rng.random() < 0.4 else pos).append(a)
        return pos, neg

    def text(self):
        lines = []
        for head, pos, neg in self.rules:
            body = ", ".join(pos + ["not " + a for a in neg])
            lines.append((" v ".join(head) + (" :- " + body if body else "")).strip() + ".")
        for pos, neg, weight, level in self.weak:
            lines.append(":~ %s. [%s:%d]" % (", ".join(pos + ["not " + a for a in neg]), weight_text(weight), level))
        return "\n".join(lines) + "\n"

    def answer_sets(self):
        atoms = sorted({a for head, pos, neg in self.rules for a in head + pos + neg})
        result = []
        for size in range(len(atoms) + 1):
            for chosen in itertools.combinations(atoms, size):
                model = frozenset(chosen)
                reduct = [(head, pos) for head, pos, neg in self.rules if not model.intersection(neg)]
                if satisfies(reduct, model) and not any(
                        satisfies(reduct, frozenset(smaller))
                        for k in range(size) for smaller in itertools.combinations(chosen, k)):
                    result.append(model)
        return result

    def cost(self, model):
        levels = {}
        for pos, neg, weight, level in self.weak:
            if model.issuperset(pos) and not model.intersection(neg):
                levels[level] = levels.get(level, 0) + weight
        return levels

    def top_level(self):
        return max([level for _, _, _, level in self.weak] or [0])

    def cost_lines(self, model):
        """The cost line of the model; a model without any violated weak constraint
        may also be printed by the driver alone, whose line is then "<0>"."""
        levels = self.cost(model)
        parts = ["[%s:%d]" % (weight_text(levels.get(l, 0)), l) for l in range(1, self.top_level() + 1)]
        lines = ["Cost ([Weight:Level]): <" + ",".join(parts) + ">"]
        return lines if any(levels.values()) else lines + ["Cost ([Weight:Level]): <0>"]

    def optimal(self, models):
        """The models of least cost, compared from the highest level down."""
        key = lambda m: tuple(self.cost(m).get(l, 0) for l in range(self.top_level(), 0, -1))
        best = min(map(key, models), default=None)
        return [m for m in models if key(m) == best]


def satisfies(rules, model):
    return all(model.intersection(head) or not model.issuperset(pos) for head, pos in rules)


def weight_text(thousandths):
    whole, fraction = divmod(thousandths, 1000)
    return "%d.%03d" % (whole, fraction) if fraction else str(whole)


def run(quolm, path, options):
    result = subprocess.run([quolm, "-silent"] + options + [path], capture_output=True, text=True, timeout=60)
    if result.returncode != 0 or result.stderr:
        return None, "status %d: %s" % (result.returncode, result.stderr.strip())
    return result.stdout.splitlines(), None


def parse_model(line):
    return frozenset(a for a in line[line.index("{") + 1:line.rindex("}")].split(", ") if a)


def check_output(program, lines, expected):
    """None when the lines print exactly the expected models (and their costs), else a message."""
    models, weak = [], bool(program.weak)
    for i, line in enumerate(lines):
        if line.startswith("Cost"):
            continue
        prefix = "Best model: " if weak else "{"
        if not line.startswith(prefix):
            return "unexpected line %r" % line
        model = parse_model(line)
        models.append(model)
        if weak:
            want = program.cost_lines(model)
            if i + 1 >= len(lines) or lines[i + 1] not in want:
                return "after %r: %r instead of %r" % (line, lines[i + 1] if i + 1 < len(lines) else None, want[0])
    if len(models) != len(set(models)):
        return "a model printed twice"
    if set(models) != set(expected):
        return "answer sets differ\n  quolm:    %s\n  expected: %s" % (show(models), show(expected))
    return None


def show(models):
    return " ".join("{" + ", ".join(sorted(m)) + "}" for m in sorted(models, key=sorted))


def check(seed, quolm):
    rng = random.Random(seed)
    program = Program(rng)
    models = program.answer_sets()
    expected = program.optimal(models) if program.weak else models
    with tempfile.TemporaryDirectory() as scratch:
        path = os.path.join(scratch, "seed%d.dl" % seed)
        with open(path, "w") as f:
            f.write(program.text())
        for options in [OPTION_SETTINGS[0], rng.choice(OPTION_SETTINGS[1:])]:
            lines, error = run(quolm, path, options)
            if error is None:
                error = check_output(program, lines, expected)
            if error is None and expected:
                limit = rng.randint(1, len(expected))
                lines, error = run(quolm, path, options + ["-n=%d" % limit])
                if error is None:
                    printed = [parse_model(l) for l in lines if not l.startswith("Cost")]
                    if len(printed) != limit or not set(printed) <= set(expected):
                        error = "-n=%d printed %s" % (limit, show(printed))
            if error:
                return "seed %d, options %s: %s\n%s" % (seed, " ".join(options) or "(none)", error, program.text())
    return None


if __name__ == "__main__":
    sys.exit(seed_main(sys.argv, __doc__, check))
