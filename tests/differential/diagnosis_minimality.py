#!/usr/bin/env python3
"""Subset-minimal diagnoses against the plain ones, on small random problems.

Each seed makes one abductive and one Reiter-style diagnosis problem over a few
propositional atoms, some of them strongly negated:
- abductive: rules without negation or disjunction, constraints (negation
  allowed), positive observations; the hypotheses are atoms h1, h2, ...
- Reiter-style: hypotheses ab(c1), ab(c2), ...; "not ab(ci)" in rule bodies,
  "ab(ci)" and "not ab(ci)" in constraints, positive and negative observations.
For these theories a set of hypotheses has exactly one answer set, computed here
bottom-up, so the diagnoses are known without any other system. quolm must print
exactly those under "-FD" and "-FR", and under "-FDmin" and "-FRmin" exactly the
ones with no diagnosis as a proper subset; no diagnosis may be printed twice.

The minimality check inside the program tries the removal of one hypothesis at
a time, which lets a non-minimal diagnosis through where the sets between it and
a smaller diagnosis are no diagnoses (":- a, not b." and ":- b, not a." keep
{a, b, c} when {c} is a diagnosis and {a, c}, {b, c} are not). The constraints
generated here make such gaps often, so that the filtering of those diagnoses
is checked too.

Usage: diagnosis_minimality.py QUOLM FIRST_SEED LAST_SEED
Exit status 0 when every seed agrees, 1 on a mismatch (the problem is printed).
"""

import itertools
import os
import random
import subprocess
import sys
import tempfile

from seed_runner import seed_main


class Problem:
    """Rules are (head, positive body, negative body); constraints have no head.
    Atoms are texts; "-x" is the strong negation of "x"."""

    def __init__(self, rng, reiter):
        self.reiter = reiter
        plain = ["a%d" % i for i in range(rng.randint(2, 4))]
        atoms = plain + ["-" + a for a in rng.sample(plain, rng.randint(0, 1))]
        count = rng.randint(1, 4)
        self.hypotheses = ["ab(c%d)" % i if reiter else "h%d" % i for i in range(1, count + 1)]
        # Abductive hypotheses may be derived by the theory too, abnormalities may not.
        heads = atoms if reiter else atoms + self.hypotheses
        positive_pool = atoms if reiter else atoms + self.hypotheses
        negative_pool = self.hypotheses if reiter else []
        self.facts = rng.sample(plain, rng.randint(0, 1))
        self.rules = []
        for _ in range(rng.randint(1, 6)):
            # Some rules explain an atom by a hypothesis, so that diagnoses exist.
            if not reiter and rng.random() < 0.5:
                self.rules.append((rng.choice(plain), [rng.choice(self.hypotheses)], []))
                continue
            body = rng.sample(positive_pool, rng.randint(0, 2))
            negated = rng.sample(negative_pool, rng.randint(0, min(2, len(negative_pool))))
            self.rules.append((rng.choice(heads), body, negated))
        # Constraints may mix literals that hold for more hypotheses with literals
        # that hold for fewer, so that a set can be a diagnosis while the sets
        # between it and a smaller diagnosis are not. The shape ":- h1, not h2."
        # (h1 needs h2) makes such gaps most often, two hypotheses that need each
        # other in particular.
        self.constraints = []
        if count > 1 and rng.random() < 0.5:
            pair = rng.sample(self.hypotheses, 2)
            self.constraints += [([pair[0]], [pair[1]]), ([pair[1]], [pair[0]])]
        for _ in range(rng.randint(0, 3)):
            if count > 1 and rng.random() < 0.5:
                needing, needed = rng.sample(self.hypotheses, 2)
                self.constraints.append(([needing], [needed]))
                continue
            body = rng.sample(atoms + self.hypotheses, rng.randint(1, 2))
            negated = rng.sample(negative_pool if reiter else positive_pool, rng.randint(0, 1))
            self.constraints.append((body, negated))
        observed = rng.sample(plain, rng.randint(1, 2))  # no strong negation in observation files
        self.observations = [(a, reiter and rng.random() < 0.5) for a in observed]  # (atom, negated)

    def files(self):
        theory = ["%s." % f for f in self.facts]
        for head, body, negated in self.rules:
            literals = body + ["not " + a for a in negated]
            theory.append(head + (" :- " + ", ".join(literals) if literals else "") + ".")
        for body, negated in self.constraints:
            theory.append(":- " + ", ".join(body + ["not " + a for a in negated]) + ".")
        observations = ["%s%s." % ("not " if negated else "", a) for a, negated in self.observations]
        return {"theory.dl": theory, "problem.hyp": ["%s." % h for h in self.hypotheses],
                "problem.obs": observations}

    def least_model(self, chosen):
        true = set(self.facts) | set(chosen)
        if self.reiter:
            true |= {a for a, negated in self.observations if not negated}
        changed = True
        while changed:
            changed = False
            for head, body, negated in self.rules:
                if head not in true and true.issuperset(body) and not true.intersection(negated):
                    true.add(head)
                    changed = True
        return true

    def is_diagnosis(self, chosen):
        model = self.least_model(chosen)
        if any(a.startswith("-") and a[1:] in model for a in model):
            return False
        if any(model.issuperset(body) and not model.intersection(negated) for body, negated in self.constraints):
            return False
        return all((a in model) != negated for a, negated in self.observations)

    def diagnoses(self):
        return {frozenset(c) for k in range(len(self.hypotheses) + 1)
                for c in itertools.combinations(self.hypotheses, k) if self.is_diagnosis(c)}


def minimal(diagnoses):
    return {d for d in diagnoses if not any(other < d for other in diagnoses)}


def run(quolm, scratch, option):
    paths = [os.path.join(scratch, name) for name in ("theory.dl", "problem.hyp", "problem.obs")]
    result = subprocess.run([quolm, "-silent", option] + paths, capture_output=True, text=True, timeout=60)
    if result.returncode != 0 or result.stderr:
        return None, "status %d: %s" % (result.returncode, result.stderr.strip())
    printed = []
    for line in result.stdout.splitlines():
        if not line.startswith("Diagnosis:"):
            return None, "unexpected line %r" % line
        printed.append(frozenset(line[len("Diagnosis:"):].split()))
    if len(printed) != len(set(printed)):
        return None, "a diagnosis printed twice"
    return set(printed), None


def show(diagnoses):
    return " ".join("{" + ", ".join(sorted(d)) + "}" for d in sorted(diagnoses, key=sorted))


def check_problem(quolm, problem):
    expected = problem.diagnoses()
    plain, minimal_option = ("-FR", "-FRmin") if problem.reiter else ("-FD", "-FDmin")
    with tempfile.TemporaryDirectory() as scratch:
        for name, lines in problem.files().items():
            with open(os.path.join(scratch, name), "w") as f:
                f.write("\n".join(lines) + "\n")
        for option, want in ((plain, expected), (minimal_option, minimal(expected))):
            printed, error = run(quolm, scratch, option)
            if error is None and printed != want:
                error = "diagnoses differ\n  quolm:    %s\n  expected: %s" % (show(printed), show(want))
            if error:
                text = "\n".join("=== %s\n%s" % (name, "\n".join(lines)) for name, lines in problem.files().items())
                return "%s: %s\n%s" % (option, error, text)
    return None


def check(seed, quolm):
    rng = random.Random(seed)
    for reiter in (False, True):
        message = check_problem(quolm, Problem(rng, reiter))
        if message:
            return "seed %d, %s" % (seed, message)
    return None


if __name__ == "__main__":
    sys.exit(seed_main(sys.argv, __doc__, check))
