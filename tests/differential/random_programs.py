#!/usr/bin/env python3
"""Differential test of quolm against clingo on random programs.

Each seed makes one random program in the language both systems share: facts
and ranges, normal and disjunctive rules, default and strong negation,
constraints, weak constraints on two levels, and #count, #sum, #min and #max
aggregates over lower components. The seeds rotate over seven families: four
of head-cycle-free programs with and without weak constraints and aggregates,
and three that are not head-cycle-free, so that candidates need the model
checker: random programs with positive recursion through disjunctive heads,
2QBF instances in the saturation encoding, and strategic companies. Both
systems compute all answer sets (with weak constraints: the optimal ones and
their cost) and the results must be equal. quolm runs under a few option
settings per program (search heuristics, model-check modes); each must give
the same answer sets.

Constructs left out because the two languages differ there:
  - #times: clingo has no product aggregate.
  - #min/#max over a set without any ground element: quolm's grounding makes the
    literal false whatever its sign, clingo compares #sup/#inf. Such aggregates
    range over a predicate that always holds a fact.
  - assignments (S = #sum{...}): quolm accepts them only over stratified
    predicates without undefined atoms.
  - Weak constraints: clingo merges equal [W@L, terms] tuples, so every weak
    constraint gets its own number among the terms, followed by its body's
    variables, and each ground instance counts once in both systems.

Usage: random_programs.py QUOLM CLINGO FIRST_SEED LAST_SEED [--keep DIR] [--verbose]
Exit status 0 when every seed agrees, 1 on a mismatch (the program is printed).
"""

import json
import os
import random
import subprocess
import sys
import tempfile

from seed_runner import clingo_main

DOMAIN_VARIABLES = ["X", "Y", "Z"]


class Program:
    def __init__(self, rng):
        self.rng = rng
        self.size = rng.randint(2, 3)
        self.statements = []  # (quolm text, clingo text)
        self.predicates = []  # (name, arity), in layer order
        self.layer = {}  # name -> layer
        self.deps = {}  # head name -> set of names it depends on (any edge)
        self.positive = {}  # head name -> set of names it depends on positively
        self.disjunctive_heads = []  # lists of head names of disjunctive rules
        self.has_weak = False
        self.aggregate_helpers = 0
        self.aggregate_edges = []  # (head name, aggregated name)

    # ---- building blocks ----

    def emit(self, quolm, clingo=None):
        self.statements.append((quolm, clingo if clingo is not None else quolm))

    def atom(self, name, arity, variables):
        args = [self.rng.choice(variables) for _ in range(arity)]
        return name + ("(" + ",".join(args) + ")" if args else ""), args

    def add_dependency(self, head, body, positive):
        self.deps.setdefault(head, set()).add(body)
        if positive:
            self.positive.setdefault(head, set()).add(body)

    def depends_on(self, a, b):
        """Whether predicate a depends on predicate b (any edge, transitively)."""
        seen, stack = set(), [a]
        while stack:
            x = stack.pop()
            for y in self.deps.get(x, ()):
                if y == b:
                    return True
                if y not in seen:
                    seen.add(y)
                    stack.append(y)
        return False

    def positive_cycle(self, a, b):
        """a and b lie on a common cycle of positive dependencies (a == b: a is recursive)."""
        def reaches(x, target):
            seen, stack = set(), [x]
            while stack:
                u = stack.pop()
                for v in self.positive.get(u, ()):
                    if v == target:
                        return True
                    if v not in seen:
                        seen.add(v)
                        stack.append(v)
            return False
        return reaches(a, b) and reaches(b, a)

    # ---- the program ----

    def generate(self, features):
        rng = self.rng
        self.emit("d(1..%d)." % self.size)
        # Facts of the bottom layer.
        for i in range(rng.randint(1, 2)):
            name, arity = "e%d" % i, rng.randint(1, 2)
            self.predicates.append((name, arity))
            self.layer[name] = 0
            for _ in range(rng.randint(1, 4)):
                args = [str(rng.randint(1, self.size)) for _ in range(arity)]
                self.emit("%s(%s)." % (name, ",".join(args)))
        # Derived predicates, in layers.
        count = rng.randint(3, 6)
        for i in range(count):
            name = "p%d" % i
            self.predicates.append((name, rng.randint(0, 2)))
            self.layer[name] = 1 + i * 3 // count
        for _ in range(rng.randint(1, 2)):
            self.guess(features)
        for _ in range(rng.randint(3, 8)):
            self.rule(features)
        for _ in range(rng.randint(0, 2)):
            self.constraint(features)
        if features["weak"]:
            for index in range(rng.randint(1, 4)):
                self.weak_constraint(index, features)
            # Both levels always exist for clingo, so that its costs list them in order.
            if self.has_weak:
                self.emit("", ":~ d(1). [0@1,level] :~ d(1). [0@2,level]")

    def literal_atom(self, max_layer, variables, allow_strong):
        candidates = [p for p in self.predicates if self.layer[p[0]] <= max_layer]
        name, arity = self.rng.choice(candidates)
        text, args = self.atom(name, arity, variables)
        if allow_strong and self.layer[name] > 0 and self.rng.random() < 0.15:
            text = "-" + text
        return name, text, args

    def body(self, head_layer, features, head_names, for_rule=True):
        """Body literals (quolm text, clingo text) and the variables they bind."""
        rng = self.rng
        literals, bound, used = [], set(), []
        for _ in range(rng.randint(0, 3)):
            negative = rng.random() < 0.35
            max_layer = head_layer if rng.random() < 0.7 else 3
            name, text, args = self.literal_atom(max_layer, DOMAIN_VARIABLES, features["strong"])
            if for_rule:
                for h in head_names:
                    self.add_dependency(h, name, not negative)
            literals.append(("not " if negative else "") + text)
            used.extend(args)
            if not negative:
                bound.update(args)
        if features["aggregates"] and rng.random() < 0.4:
            aggregate = self.aggregate(head_names if for_rule else [])
            if aggregate:
                literals.append(aggregate)
        # Safety: every variable used but not bound positively gets a domain atom.
        for v in sorted(set(used) - bound):
            literals.append("d(%s)" % v)
        return literals, sorted(set(used))

    def aggregate(self, head_names):
        """An aggregate over a predicate that does not depend on the head."""
        rng = self.rng
        lower = [p for p in self.predicates if p[1] >= 1 and not any(
            h == p[0] or self.depends_on(p[0], h) for h in head_names)]
        if not lower:
            return None
        name, arity = rng.choice(lower)
        kind = rng.choice(["#count", "#sum", "#min", "#max"])
        args = ["V"] + (["W"] if arity == 2 else [])
        element = "%s(%s)" % (name, ",".join(args))
        source = name
        if kind in ("#min", "#max"):
            # Never empty: a helper predicate with one fact besides the elements.
            helper = "agg%d" % self.aggregate_helpers
            self.aggregate_helpers += 1
            self.emit("%s(%s) :- %s." % (helper, ",".join(args), element))
            self.emit("%s(%s)." % (helper, ",".join([str(rng.randint(0, self.size + 1))] * len(args))))
            self.deps.setdefault(helper, set()).add(name)
            self.positive.setdefault(helper, set()).add(name)
            element, source = "%s(%s)" % (helper, ",".join(args)), helper
        for h in head_names:
            self.add_dependency(h, source, True)
            self.aggregate_edges.append((h, source))
        variables = ",".join(args)
        lower_guard = rng.randint(0, self.size + 1)
        upper_guard = lower_guard + rng.randint(0, self.size * 2)
        form = rng.randint(0, 2)
        text = "#%s{%s : %s}" % (kind[1:], variables, element)
        if form == 0:
            return "%d <= %s" % (lower_guard, text)
        if form == 1:
            return "%s <= %d" % (text, upper_guard)
        return "%d <= %s <= %d" % (lower_guard, text, upper_guard)

    def rule(self, features):
        rng = self.rng
        derived = [p for p in self.predicates if self.layer[p[0]] > 0]
        heads = [rng.choice(derived)]
        if features["disjunction"] and rng.random() < 0.4:
            heads.append(rng.choice(derived))
        head_layer = max(self.layer[h[0]] for h in heads)
        names = sorted(h[0] for h in heads)
        literals, used = self.body(head_layer, features, sorted(set(names)))
        head_vars = used if used else DOMAIN_VARIABLES[:1]
        head_atoms = []
        for name, arity in heads:
            text, args = self.atom(name, arity, head_vars)
            if features["strong"] and rng.random() < 0.1:
                text = "-" + text
            head_atoms.append(text)
            for v in args:
                if v not in used:
                    literals.append("d(%s)" % v)
                    used.append(v)
        if len(set(head_atoms)) < len(head_atoms):
            head_atoms = head_atoms[:1]
            names = names[:1]
        if len(head_atoms) > 1:
            self.disjunctive_heads.append(names)
        body = " :- " + ", ".join(literals) if literals else ""
        self.emit(" v ".join(head_atoms) + body + ".", ";".join(head_atoms) + body + ".")

    def predicate_pair(self):
        """Two derived predicates of one arity, their names, the domain variables
        of that arity and their atoms over them; None when there is no such pair."""
        rng = self.rng
        for arity in rng.sample([0, 1, 2], 3):
            pair = [p for p in self.predicates if self.layer[p[0]] > 0 and p[1] == arity]
            if len(pair) >= 2:
                break
        else:
            return None
        (a, _), (b, _) = rng.sample(pair, 2)
        args = DOMAIN_VARIABLES[:arity]
        return a, b, args, ["%s(%s)" % (n, ",".join(args)) if args else n for n in (a, b)]

    def guess(self, features):
        """Two predicates of the same arity that exclude each other over the domain."""
        rng = self.rng
        pair = self.predicate_pair()
        if pair is None:
            return
        a, b, args, atoms = pair
        domain = ", ".join("d(%s)" % v for v in args)
        if features["disjunction"] and rng.random() < 0.6:
            body = " :- " + domain if domain else ""
            self.emit("%s v %s%s." % (atoms[0], atoms[1], body), "%s;%s%s." % (atoms[0], atoms[1], body))
            self.disjunctive_heads.append(sorted({a, b}))
        else:
            for head, other in ((atoms[0], atoms[1]), (atoms[1], atoms[0])):
                self.emit("%s :- %s." % (head, ", ".join(filter(None, [domain, "not " + other]))))
            self.add_dependency(a, b, False)
            self.add_dependency(b, a, False)

    def constraint(self, features):
        literals, _ = self.body(3, features, [], for_rule=False)
        if literals:
            self.emit(":- " + ", ".join(literals) + ".")

    def weak_constraint(self, index, features):
        rng = self.rng
        literals, used = self.body(3, features, [], for_rule=False)
        if not literals:
            return
        weight, level = rng.randint(1, 3), rng.randint(1, 2)
        self.has_weak = True
        terms = ",".join(["w%d" % index] + used)
        body = ", ".join(literals)
        self.emit(":~ %s. [%d:%d]" % (body, weight, level), ":~ %s. [%d@%d,%s]" % (body, weight, level, terms))

    def head_cycle(self, features):
        """Two predicates of one arity, guessed by a disjunctive rule and defined
        by each other positively: a cycle through a disjunctive head."""
        rng = self.rng
        pair = self.predicate_pair()
        if pair is None:
            return
        a, b, args, atoms = pair
        domain = ["d(%s)" % v for v in args]
        body = " :- " + ", ".join(domain) if domain else ""
        self.emit("%s v %s%s." % (atoms[0], atoms[1], body), "%s;%s%s." % (atoms[0], atoms[1], body))
        self.disjunctive_heads.append(sorted({a, b}))
        for (head, name), (other, other_name) in (((atoms[0], a), (atoms[1], b)), ((atoms[1], b), (atoms[0], a))):
            literals = [other]
            if rng.random() < 0.5:
                extra_name, extra, _ = self.literal_atom(3, args or ["1"], False)
                negative = rng.random() < 0.5
                literals.append(("not " if negative else "") + extra)
                self.add_dependency(name, extra_name, not negative)
            self.add_dependency(name, other_name, True)
            self.emit("%s :- %s." % (head, ", ".join(literals + domain)))

    def aggregates_stratified(self):
        return not any(h == a or self.depends_on(a, h) for h, a in self.aggregate_edges)

    def head_cycle_free(self):
        for names in self.disjunctive_heads:
            for i, a in enumerate(names):
                for b in names[i + 1:]:
                    if self.positive_cycle(a, b):
                        return False
        return True

    def text(self, which):
        return "\n".join(s[which] for s in self.statements if s[which]) + "\n"


class FixedProgram:
    """A program of a fixed encoding: its text for quolm and for clingo."""

    def __init__(self, quolm, clingo):
        self.texts = (quolm, clingo)
        self.has_weak = False

    def text(self, which):
        return self.texts[which]


def saturation_2qbf(rng):
    """Exists X forall Y: some term of a DNF holds, in the saturation encoding;
    an answer set is an assignment of X under which every Y satisfies a term."""
    nx, ny = rng.randint(1, 4), rng.randint(2, 7)
    variables = ["x%d" % i for i in range(nx)] + ["y%d" % i for i in range(ny)]
    lines = ["ex(x%d)." % i for i in range(nx)] + ["all(y%d)." % i for i in range(ny)]
    lines += ["t(X) v f(X) :- ex(X).", "t(Y) v f(Y) :- all(Y).", "t(Y) :- w, all(Y).", "f(Y) :- w, all(Y).",
              ":- not w."]
    for _ in range(rng.randint(2, 12)):
        term = rng.sample(variables, rng.randint(1, min(3, len(variables))))
        lines.append("w :- " + ", ".join(rng.choice("tf") + "(%s)" % v for v in term) + ".")
    text = "\n".join(lines) + "\n"
    return FixedProgram(text, text.replace(" v ", ";"))


def strategic_companies(rng):
    """Companies that must stay so that every product can still be made and every
    controlled company stays with its controllers."""
    companies = rng.randint(3, 12)
    lines = []
    for product in range(rng.randint(companies, 2 * companies)):
        y, z = rng.sample(range(companies), 2)
        lines.append("produced_by(p%d,c%d,c%d)." % (product, y, z))
    for company in range(companies):
        if rng.random() < 0.5:
            lines.append("controlled_by(c%d,%s)." % (company, ",".join(
                "c%d" % rng.randrange(companies) for _ in range(3))))
    lines += ["strat(Y) v strat(Z) :- produced_by(X,Y,Z).",
              "strat(W) :- controlled_by(W,X,Y,Z), strat(X), strat(Y), strat(Z)."]
    text = "\n".join(lines) + "\n"
    return FixedProgram(text, text.replace(" v ", ";"))


FAMILIES = 7


def make_program(seed):
    rng = random.Random(seed)
    family = seed % FAMILIES
    if family == 5:
        return saturation_2qbf(rng)
    if family == 6:
        return strategic_companies(rng)
    features = {
        "disjunction": family in (1, 3, 4),
        "strong": rng.random() < 0.5,
        "weak": family in (2, 3),
        "aggregates": family in (0, 3) or rng.random() < 0.3,
    }
    while True:
        program = Program(rng)
        program.generate(features)
        if family == 4:
            program.head_cycle(features)
        if program.head_cycle_free() == (family != 4) and program.aggregates_stratified():
            return program


def parse_atoms(text):
    text = text.strip()
    assert text.startswith("{") and text.endswith("}"), text
    inner = text[1:-1]
    return frozenset(a for a in inner.split(", ") if a)


def run_quolm(quolm, path, options, weak):
    result = subprocess.run([quolm, "-silent"] + options + [path], capture_output=True, text=True,
                            timeout=60)
    if result.returncode != 0:
        return None, "status %d: %s" % (result.returncode, result.stderr.strip())
    models, costs = set(), set()
    for line in result.stdout.splitlines():
        if line.startswith("Best model: "):
            models.add(parse_atoms(line[len("Best model: "):]))
        elif line.startswith("Cost ([Weight:Level]): "):
            costs.add(parse_quolm_cost(line[len("Cost ([Weight:Level]): "):]))
        elif line.startswith("{"):
            models.add(parse_atoms(line))
    if weak and models:
        if len(costs) != 1:
            return None, "optimal models of different costs: %s" % costs
        return (frozenset(models), costs.pop()), None
    return (frozenset(models), None), None


def parse_quolm_cost(text):
    """"<[1:1],[2.500:2]>" as a tuple of thousandths from the highest level down."""
    text = text.strip()
    if text == "<0>":
        return ()
    levels = {}
    for part in text[1:-1].split(","):
        weight, level = part.strip("[]").split(":")
        whole, _, fraction = weight.partition(".")
        levels[int(level)] = int(whole) * 1000 + int((fraction + "000")[:3])
    return normalise_cost(levels)


def normalise_cost(levels):
    top = max([l for l, w in levels.items() if w] or [0])
    return tuple(levels.get(l, 0) for l in range(top, 0, -1))


def run_clingo(clingo, path, weak):
    # clingo's equivalence preprocessing reports sets that are no answer sets for
    # some disjunctive programs; without it a mismatch is always a fault of ours.
    args = [clingo, path, "0", "--outf=2", "--eq=0"]
    if weak:
        args.append("--opt-mode=optN")
    result = subprocess.run(args, capture_output=True, text=True, timeout=120)
    if result.returncode not in (10, 20, 30):
        return None, "clingo status %d: %s" % (result.returncode, result.stderr.strip())
    data = json.loads(result.stdout)
    witnesses = data["Call"][0].get("Witnesses", [])
    if not weak:
        return (frozenset(frozenset(w["Value"]) for w in witnesses), None), None
    if not witnesses:
        return (frozenset(), None), None
    best = data["Models"]["Costs"]  # levels 2 and 1
    optimal = frozenset(frozenset(w["Value"]) for w in witnesses if w.get("Costs", []) == best)
    levels = {2: best[0] * 1000, 1: best[1] * 1000}
    return (optimal, normalise_cost(levels)), None


QUOLM_OPTIONS = [[], ["-OH-"], ["--pospts"], ["--nocomplpt", "--ptcache=1"], ["-OH-", "--pospts"],
                 ["--cannotchoosecomplpt", "--heuristic=21,6,1015"]]
# The model-check modes and the partial checks, each with or without a heuristic variant.
CHECK_OPTIONS = [["-OMm=1"], ["-OMm=5"], ["-OMm=9"], ["-OPf-"], ["-OMm=9", "-OH-"], ["-OMm=5", "--pospts"],
                 ["-OMm=1", "--nocomplpt"]]


def check(seed, quolm, clingo, keep, verbose):
    program = make_program(seed)
    with tempfile.TemporaryDirectory() as scratch:
        directory = keep or scratch
        quolm_path = os.path.join(directory, "seed%d.dl" % seed)
        clingo_path = os.path.join(directory, "seed%d.lp" % seed)
        with open(quolm_path, "w") as f:
            f.write(program.text(0))
        with open(clingo_path, "w") as f:
            f.write(program.text(1))
        expected, error = run_clingo(clingo, clingo_path, program.has_weak)
        if error:
            return "seed %d: %s" % (seed, error)
        rng = random.Random(seed)
        settings = [QUOLM_OPTIONS[0], rng.choice(QUOLM_OPTIONS[1:]), rng.choice(CHECK_OPTIONS)]
        for options in settings:
            got, error = run_quolm(quolm, quolm_path, options, program.has_weak)
            if error is None and got != expected:
                error = "answer sets differ\n  quolm:  %s\n  clingo: %s" % (show(got), show(expected))
            if error:
                return "seed %d, quolm options %s: %s\n%s" % (seed, " ".join(options) or "(none)", error,
                                                              program.text(0))
        if verbose:
            print("seed %d: %d answer sets" % (seed, len(expected[0])))
    return None


def show(result):
    models, cost = result
    text = " ".join("{" + ", ".join(sorted(m)) + "}" for m in sorted(models, key=sorted))
    return text + ("" if cost is None else " cost %s" % (cost,))


if __name__ == "__main__":
    sys.exit(clingo_main(sys.argv, __doc__, check))
