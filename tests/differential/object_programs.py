#!/usr/bin/env python3
"""Differential test of quolm's objects against clingo on random object programs.

Each seed makes a random hierarchy of objects (each with parents among the
earlier ones) holding facts, normal and disjunctive rules, strict rules,
constraints and weak constraints over predicates of which some occur with both
signs (p and -p) and so can be overridden. quolm reads the program as written.
clingo reads a compilation written here on its own, which does not decide in
advance which definitions a descendant may override: every rule and fact of an
object whose head atoms can be overridden is guarded, instance by instance, and
switched off where a descendant of the object derives the complement of each of
its head atoms. So a definition that quolm fails to mark as overridden shows up
as a difference (typically quolm losing an answer set to the constraint that p
and -p never hold together).

In the clingo program an atom of an overridable predicate p carries its object
and its sign: ip_p(Object, pos|neg, Args...). The atoms are compared as quolm
prints them, without their object, one per object (the answer sets are
multisets of atom texts).

Usage: object_programs.py QUOLM CLINGO FIRST_SEED LAST_SEED [--keep DIR] [--verbose]
Exit status 0 when every seed agrees, 1 on a mismatch (the program is printed).
"""

import json
import os
import random
import subprocess
import sys
import tempfile
from collections import Counter

from seed_runner import clingo_main

# Predicates and their arities; t never occurs strongly negated.
ARITIES = {"p": 1, "q": 2, "s": 0, "t": 1}
VARIABLES = ["X", "Y"]
DEFAULT_OBJECT = "dflt"


class Literal:
    def __init__(self, pred, negated, args, default_negation=False):
        self.pred, self.negated, self.args, self.naf = pred, negated, args, default_negation

    def quolm(self):
        text = ("-" if self.negated else "") + self.pred
        if self.args:
            text += "(" + ",".join(self.args) + ")"
        return ("not " if self.naf else "") + text

    def variables(self):
        return [a for a in self.args if a in VARIABLES]


class Statement:
    """kind: rule (head, body), constraint (body) or weak (body, weight)."""

    def __init__(self, kind, head=(), body=(), weight=0, strict=False):
        self.kind, self.head, self.body, self.weight, self.strict = kind, list(head), list(body), weight, strict


class ObjectProgram:
    def __init__(self, rng):
        self.rng = rng
        self.size = rng.randint(1, 3)
        count = rng.randint(1, 5)
        self.objects = []  # (name, parent indices into self.objects)
        for i in range(count):
            parents = sorted(rng.sample(range(i), rng.randint(0, min(i, 2)))) if i else []
            self.objects.append(("o%d" % i, parents))
        # Statements per object; index len(objects) is the default object.
        self.contents = [[] for _ in range(count + 1)]
        for _ in range(rng.randint(2, 8)):
            self.contents[rng.randrange(count)].append(self.statement(inside=True))
        for _ in range(rng.randint(0, 2)):
            self.contents[count].append(self.statement(inside=False))
        self.facts = ["e(%d)" % rng.randint(1, self.size) for _ in range(rng.randint(0, 2))]

    # ---- building blocks ----

    def constant(self):
        return str(self.rng.randint(1, self.size))

    def literal(self, variables, allow_t=True):
        rng = self.rng
        pred = rng.choice([name for name in ARITIES if allow_t or name != "t"])
        negated = pred != "t" and rng.random() < 0.5
        args = [rng.choice(variables) if variables and rng.random() < 0.7 else self.constant()
                for _ in range(ARITIES[pred])]
        return Literal(pred, negated, args)

    def body(self, variables):
        """Binders d(V) for the variables, then a few more literals over them."""
        rng = self.rng
        body = [Literal("d", False, [v]) for v in variables]
        for _ in range(rng.randint(0, 2)):
            literal = rng.choice([Literal("e", False, [rng.choice(variables or [self.constant()])]),
                                  self.literal(variables)])
            literal.naf = rng.random() < 0.5
            body.append(literal)
        return body

    def statement(self, inside):
        rng = self.rng
        variables = rng.sample(VARIABLES, rng.randint(0, 2))
        roll = rng.random()
        if roll < 0.1:
            return Statement("constraint", body=self.body(variables) + [self.literal(variables)])
        if roll < 0.2:
            return Statement("weak", body=self.body(variables) + [self.literal(variables)],
                             weight=rng.randint(1, 2))
        if roll < 0.5:
            return Statement("rule", head=[self.literal([])])  # a fact
        head = [self.literal(variables) for _ in range(1 if rng.random() < 0.7 else 2)]
        return Statement("rule", head=head, body=self.body(variables), strict=inside and rng.random() < 0.1)

    def overridable(self):
        """Predicates that occur with both signs anywhere."""
        signs = {}
        for statements in self.contents:
            for statement in statements:
                for literal in statement.head + statement.body:
                    signs.setdefault(literal.pred, set()).add(literal.negated)
        return {pred for pred, seen in signs.items() if len(seen) == 2}

    def ancestors(self, index):
        found, stack = set(), list(self.objects[index][1])
        while stack:
            a = stack.pop()
            if a not in found:
                found.add(a)
                stack.extend(self.objects[a][1])
        return found

    # ---- quolm's text ----

    def quolm_text(self):
        lines = ["d(1..%d)." % self.size] + [f + "." for f in self.facts]
        for index, (name, parents) in enumerate(self.objects):
            header = name + (" : " + ", ".join(self.objects[p][0] for p in parents) if parents else "")
            lines.append(header + " {")
            lines += ["  " + quolm_statement(s) for s in self.contents[index]]
            lines.append("}")
        lines += [quolm_statement(s) for s in self.contents[len(self.objects)]]
        return "\n".join(lines) + "\n"

    # ---- the compilation for clingo ----

    def clingo_text(self):
        indexed = self.overridable()
        out = ["d(1..%d)." % self.size] + [f + "." for f in self.facts]
        for index in range(len(self.objects)):
            for ancestor in self.ancestors(index):
                out.append("prec(%s,%s)." % (self.objects[index][0], self.objects[ancestor][0]))
        for pred in sorted(indexed):
            xs = ["A%d" % i for i in range(ARITIES[pred])]
            tail = "".join("," + x for x in xs)
            out.append("ov_%s(O,S%s) :- ip_%s(D,T%s), prec(D,O), opp(S,T)." % (pred, tail, pred, tail))
            out.append("any_%s(S%s) :- ip_%s(_,S%s)." % (pred, tail, pred, tail))
            out.append(":- ip_%s(_,pos%s), ip_%s(_,neg%s)." % (pred, tail, pred, tail))
        out.append("opp(pos,neg). opp(neg,pos).")
        guards = 0
        for index, statements in enumerate(self.contents):
            default = index == len(self.objects)
            name = DEFAULT_OBJECT if default else self.objects[index][0]
            for number, statement in enumerate(statements):
                compiler = BodyCompiler(indexed)
                body = [compiler.literal(l) for l in statement.body]
                if statement.kind == "constraint":
                    out.append(":- " + ", ".join(body) + ".")
                    continue
                if statement.kind == "weak":
                    terms = sorted(set(v for l in statement.body for v in l.variables())) + compiler.objects
                    out.append(":~ %s. [%d@1,%d,%d%s]" % (", ".join(body), statement.weight, index, number,
                                                          "".join("," + t for t in terms)))
                    continue
                owner = DEFAULT_OBJECT if statement.strict else name
                head = [atom_in(owner, l, indexed) for l in statement.head]
                if not default and not statement.strict and all(l.pred in indexed for l in statement.head):
                    guards += 1
                    head_vars = sorted(set(v for l in statement.head for v in l.variables()))
                    guard = "blk%d" % guards + ("(" + ",".join(head_vars) + ")" if head_vars else "")
                    conditions = ["ov_%s(%s,%s%s)" % (l.pred, name, sign(l), "".join("," + a for a in l.args))
                                  for l in statement.head]
                    out.append("%s :- %s." % (guard, ", ".join(conditions)))
                    body.append("not " + guard)
                out.append(" ; ".join(head) + (" :- " + ", ".join(body) if body else "") + ".")
        return "\n".join(out) + "\n"


def quolm_statement(statement):
    body = ", ".join(l.quolm() for l in statement.body)
    if statement.kind == "constraint":
        return ":- %s." % body
    if statement.kind == "weak":
        return ":~ %s. [%d:1]" % (body, statement.weight)
    head = " v ".join(l.quolm() for l in statement.head)
    return head + (" :- " + body if body else "") + ("!" if statement.strict else ".")


def sign(literal):
    return "neg" if literal.negated else "pos"


def atom_in(owner, literal, indexed):
    if literal.pred in indexed:
        return "ip_%s(%s,%s%s)" % (literal.pred, owner, sign(literal), "".join("," + a for a in literal.args))
    return literal.quolm()


class BodyCompiler:
    """Body literals of the clingo program; positive literals of overridable
    predicates range over every object through a variable of their own."""

    def __init__(self, indexed):
        self.indexed = indexed
        self.objects = []  # the object variables made

    def literal(self, literal):
        if literal.pred not in self.indexed:
            return literal.quolm()
        tail = "".join("," + a for a in literal.args)
        if literal.naf:
            return "not any_%s(%s%s)" % (literal.pred, sign(literal), tail)
        variable = "O%d" % len(self.objects)
        self.objects.append(variable)
        return "ip_%s(%s,%s%s)" % (literal.pred, variable, sign(literal), tail)


# ---- running both systems ----

def quolm_atom_text(clingo_atom):
    """ip_q(o1,neg,1,2) as quolm prints it: -q(1,2); other atoms unchanged."""
    if not clingo_atom.startswith("ip_"):
        return clingo_atom
    pred, _, rest = clingo_atom[3:].partition("(")
    parts = rest.rstrip(")").split(",")
    text = ("-" if parts[1] == "neg" else "") + pred
    return text + ("(" + ",".join(parts[2:]) + ")" if len(parts) > 2 else "")


# The predicates of the program's own atoms; the compilation's helpers are not shown.
SHOWN = {"d", "e"} | set(ARITIES) | {"ip_" + name for name in ARITIES}


def shown(clingo_atom):
    return clingo_atom.split("(")[0].lstrip("-") in SHOWN


def multiset(atoms):
    return tuple(sorted(Counter(atoms).items()))


def run_quolm(quolm, path):
    result = subprocess.run([quolm, "-silent", path], capture_output=True, text=True, timeout=60)
    if result.returncode != 0:
        return None, "status %d: %s" % (result.returncode, result.stderr.strip())
    models, cost = set(), None
    for line in result.stdout.splitlines():
        if line.startswith("Best model: "):
            line = line[len("Best model: "):]
        if line.startswith("Cost ([Weight:Level]): "):
            text = line[len("Cost ([Weight:Level]): "):]
            cost = 0 if text == "<0>" else int(text.strip("<>[]").split(":")[0])
        elif line.startswith("{"):
            models.add(multiset(a for a in line.strip("{}").split(", ") if a))
    return (frozenset(models), cost if models else None), None


def run_clingo(clingo, path, weak):
    args = [clingo, path, "0", "--outf=2"] + (["--opt-mode=optN"] if weak else [])
    result = subprocess.run(args, capture_output=True, text=True, timeout=120)
    if result.returncode not in (10, 20, 30):
        return None, "clingo status %d: %s" % (result.returncode, result.stderr.strip())
    data = json.loads(result.stdout)
    witnesses = data["Call"][0].get("Witnesses", [])
    best = data.get("Models", {}).get("Costs", []) if weak else None
    models = frozenset(multiset(quolm_atom_text(a) for a in w["Value"] if shown(a))
                       for w in witnesses if not weak or w.get("Costs", []) == best)
    cost = (best[0] if best else 0) if weak and models else None
    return (models, cost), None


def check(seed, quolm, clingo, keep, verbose):
    program = ObjectProgram(random.Random(seed))
    weak = any(s.kind == "weak" for statements in program.contents for s in statements)
    with tempfile.TemporaryDirectory() as scratch:
        directory = keep or scratch
        quolm_path = os.path.join(directory, "objects%d.dl" % seed)
        clingo_path = os.path.join(directory, "objects%d.lp" % seed)
        with open(quolm_path, "w") as f:
            f.write(program.quolm_text())
        with open(clingo_path, "w") as f:
            f.write(program.clingo_text())
        expected, error = run_clingo(clingo, clingo_path, weak)
        if error:
            return "seed %d: %s" % (seed, error)
        got, error = run_quolm(quolm, quolm_path)
        if error is None and got != expected:
            error = "answer sets differ\n  quolm:  %s\n  clingo: %s" % (got, expected)
        if error:
            return "seed %d: %s\n%s" % (seed, error, program.quolm_text())
        if verbose:
            print("seed %d: %d answer sets" % (seed, len(expected[0])))
    return None


if __name__ == "__main__":
    sys.exit(clingo_main(sys.argv, __doc__, check))
