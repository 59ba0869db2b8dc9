#!/usr/bin/env python3
"""Secure plans against a judgement by enumeration, on small random problems in
the planning language K.

Each seed makes a propositional domain: a few fluents, some of them unknown in the
initial state, one or two actions with conditional, nondeterministic ("total ...
after") and conflicting effects, forbidden states and transitions, and a goal. A
plan is secure when from every legal initial state every run of the plan can
execute each step (its actions executable and some legal next state) and every
run ends in the goal. That is judged here from the answer sets (computed by
clingo) of the problem's ground program for each length t = 0..L, with the plan's
actions fixed and the goal left out: every run of length t must extend to one of
length t + 1, and every run of length L must reach the goal.

quolm's optimistic plans ("-FPopt") are the candidates. Its first check (the
default of "-FPsec") must be sound: every plan it prints is secure. Its second
check ("-FPcheck=2") only relaxes the first one (a run that the first check finds
abnormal through a forbidden state stays a run only when something else makes it
abnormal), so it accepts every plan the first one accepts; it is no judgement of
its own here, since it may also reject secure plans (an action that a forbidden
state makes inexecutable makes the run abnormal). A plan cache of any size gives
the same plans, and with "-FPsoundcheck=1 -FPcompletecheck=2 -FPcheck=2" a plan is
labelled secure exactly when the first check accepts it, else security unknown.

Usage: secure_plans.py QUOLM CLINGO FIRST_SEED LAST_SEED [--keep DIR] [--verbose]
Exit status 0 when every seed agrees, 1 on a mismatch (the problem is printed).
"""

import json
import os
import random
import re
import subprocess
import sys
import tempfile

from seed_runner import clingo_main

LABELS = {"PLAN": "plain", "PLAN (secure)": "secure", "PLAN (security unknown)": "unknown"}


class Domain:
    def __init__(self, rng):
        self.fluents = ["f%d" % i for i in range(rng.randint(1, 3))]
        self.actions = ["a%d" % i for i in range(rng.randint(1, 2))]
        literal = lambda: rng.choice(["", "-"]) + rng.choice(self.fluents)
        self.initially = []
        for f in self.fluents:
            # Unknown initial states are what makes plans insecure: the most likely choice.
            self.initially.append(rng.choice(["total %s." % f, "total %s." % f, "%s." % f, "-%s." % f, ""]))
        if rng.random() < 0.3:
            self.initially.append("forbidden %s, %s." % (literal(), literal()))
        self.always = []
        for a in self.actions:
            if rng.random() < 0.4:
                self.always.append("executable %s if %s." % (a, literal()))
            else:
                self.always.append("executable %s." % a)
            for _ in range(rng.randint(1, 2)):
                self.always.append(rng.choice([
                    "caused %s after %s." % (literal(), a),
                    "caused %s after %s, %s." % (literal(), a, literal()),
                    "total %s after %s." % (rng.choice(self.fluents), a)]))
            if rng.random() < 0.2:
                self.always.append("nonexecutable %s if %s." % (a, literal()))
            if rng.random() < 0.2:
                self.always.append("caused false after %s, %s." % (a, literal()))
        if rng.random() < 0.5:
            self.always.append("forbidden %s." % literal())
        if rng.random() < 0.2:
            self.always.append("caused %s if %s." % (literal(), literal()))
        self.always.append("inertial %s." % ", ".join(self.fluents + ["-" + f for f in self.fluents]))
        if rng.random() < 0.5:
            self.always.append("noConcurrency.")
        self.goal = [literal() for _ in range(rng.randint(1, 2))]
        self.length = rng.randint(1, 3)

    def text(self, goal=None):
        """The problem; with `goal` a fluent name, that fluent always holds and is the goal."""
        extra = " %s." % goal if goal else ""
        lines = ["fluents: " + " ".join(f + "." for f in self.fluents) + extra,
                 "actions: " + " ".join(a + "." for a in self.actions),
                 "always: " + " ".join(self.always) + (" caused %s." % goal if goal else "")]
        initially = " ".join(s for s in self.initially if s)
        if initially:
            lines.append("initially: " + initially)
        lines.append("goal: %s ?" % (goal or ", ".join(self.goal)))
        return "\n".join(lines) + "\n"


def run(quolm, folder, text, args, output="stdout"):
    path = os.path.join(folder, "domain.plan")
    with open(path, "w") as f:
        f.write(text)
    result = subprocess.run([quolm, "-silent"] + args + [path], capture_output=True, text=True,
                            stdin=subprocess.DEVNULL, timeout=60)
    return getattr(result, output)


def plans(output):
    """Plan -> set of labels; a plan is a tuple of steps, each a sorted tuple of actions."""
    found = {}
    for line in output.splitlines():
        match = re.match(r"(PLAN(?: \([a-z ]+\))?): (.*)$", line)
        if not match:
            continue
        steps = match.group(2).split("; ") if match.group(2) else []
        plan = tuple(tuple(sorted(s.split(", "))) if s != "(no action)" else () for s in steps)
        found.setdefault(plan, set()).add(LABELS[match.group(1)])
    return found


def ground_program(quolm, folder, text, length):
    """The ground program of the problem with plan length `length`, for clingo: the
    residual rules and the facts, with "$" names renamed."""
    lines = []
    for line in run(quolm, folder, text, ["-FPopt", "-instantiate", "-planlength=%d" % length]).splitlines():
        if line.startswith("%") or not line.strip():
            continue
        lines.append(line.replace("$", "q_").replace(" v ", " | "))
    return "\n".join(lines)


def searched(quolm, folder, text, length):
    """Whether a search runs; where grounding decides everything, the one plan is
    printed without any check or label."""
    statistics = run(quolm, folder, text, ["-FPsec", "-stats", "-planlength=%d" % length], "stderr")
    return "Choice Points" in statistics


def answer_sets(clingo, program):
    result = subprocess.run([clingo, "0", "--outf=2", "-W", "none"], input=program, capture_output=True,
                            text=True, timeout=60)
    calls = json.loads(result.stdout).get("Call", [{}])
    return [set(w["Value"]) for w in calls[0].get("Witnesses", [])]


def fixed_plan(domain, plan, steps):
    """Constraints that make the actions of the first `steps` steps those of the plan."""
    lines = []
    for t in range(steps):
        for a in domain.actions:
            lines.append((":- not %s(%d)." if a in plan[t] else ":- %s(%d).") % (a, t))
    return "\n".join(lines)


def states(model, fluents, last):
    """The fluent literals of the states 0..last of an answer set."""
    kept = set()
    for atom in model:
        match = re.match(r"-?(\w+)\((\d+)\)$", atom)
        if match and match.group(1) in fluents and int(match.group(2)) <= last:
            kept.add(atom)
    return frozenset(kept)


def is_secure(domain, plan, programs, clingo):
    runs = lambda t: answer_sets(clingo, programs[t] + "\n" + fixed_plan(domain, plan, t))
    for t in range(domain.length):
        extended = {states(m, domain.fluents, t) for m in runs(t + 1)}
        if any(states(m, domain.fluents, t) not in extended for m in runs(t)):
            return False
    return all("%s(%d)" % (g, domain.length) in m for m in runs(domain.length) for g in domain.goal)


def check(seed, quolm, clingo, keep, verbose):
    domain = Domain(random.Random(seed))
    text = domain.text()
    folder = keep or tempfile.mkdtemp()
    length = ["-planlength=%d" % domain.length]
    optimistic = plans(run(quolm, folder, text, ["-FPopt"] + length))
    first = plans(run(quolm, folder, text, ["-FPsec"] + length))
    second = plans(run(quolm, folder, text, ["-FPsec", "-FPcheck=2"] + length))
    labelled = plans(run(quolm, folder, text, ["-FPsoundcheck=1", "-FPcompletecheck=2", "-FPcheck=2"] + length))
    uncached = plans(run(quolm, folder, text, ["-FPsec", "-plancache=0"] + length))
    # The problem with a goal that always holds, so that no run is cut off by it.
    always = "goal_" + "_".join(domain.fluents)
    programs = [ground_program(quolm, folder, domain.text(always), t) for t in range(domain.length + 1)]
    checked = searched(quolm, folder, text, domain.length)
    problems = []
    if uncached != first:
        problems.append("-plancache=0 prints %s, the default cache %s" % (sorted(uncached), sorted(first)))
    for plan in sorted(set(first) | set(second)):
        if plan not in optimistic:
            problems.append("secure plan %s is no optimistic plan" % (plan,))
        if plan in first and plan not in second:
            problems.append("check 2 rejects the plan %s that check 1 accepts" % (plan,))
        expected = {"secure" if plan in first else "unknown"} if checked else {"plain"}
        if labelled.get(plan) != expected:
            problems.append("plan %s labelled %s, expected %s" % (plan, labelled.get(plan), expected))
    for plan in sorted(optimistic):
        secure = is_secure(domain, plan, programs, clingo)
        if plan in first and not secure:
            problems.append("check 1 accepts the insecure plan %s" % (plan,))
        if verbose:
            print("seed %d plan %s secure=%s check1=%s check2=%s" % (seed, plan, secure, plan in first,
                                                                      plan in second))
    if not keep:
        for name in os.listdir(folder):
            os.remove(os.path.join(folder, name))
        os.rmdir(folder)
    if problems:
        return "seed %d, plan length %d:\n%s%s" % (seed, domain.length, text, "\n".join(problems))
    return None


if __name__ == "__main__":
    sys.exit(clingo_main(sys.argv, __doc__, check))
