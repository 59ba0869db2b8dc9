#!/usr/bin/env python3
"""Differential test of the SQL3 front-end against SQLite on random small databases.

Each seed makes a few relations of small integers (some of them empty) and one
query in the subset both systems accept: SELECT blocks over several FROM items
with aliases and self-joins, select lists of columns (qualified or not) and
integer constants, WHERE clauses that are conjunctions of the six comparisons,
UNION, UNION ALL, EXCEPT and INTERSECT (also nested in parentheses), and WITH
views, among them a recursive one. quolm runs the query with "-FS" over the
relations given as facts; SQLite runs it over the same tables.

The results are compared as sets: quolm's translation into rules has set
semantics on purpose (a relation holds no duplicate rows, UNION ALL is UNION),
so SQLite's rows are taken without their duplicates and without their order.

SQLite gives all compound operators one precedence, grouped from the left, and
allows no parentheses around compound operands; quolm's grammar binds INTERSECT
tighter. Every compound operand that is not a plain SELECT is therefore given to
SQLite as "SELECT * FROM (...)", which means the same in both.

Usage: sql_queries.py QUOLM SQLITE3 FIRST_SEED LAST_SEED [--verbose]
Exit status 0 when every seed agrees, 1 on a mismatch (the case is printed).
"""

import os
import random
import subprocess
import sys
import tempfile

from seed_runner import run_seeds

VALUES = range(0, 3)
COMPARISONS = ["=", "<>", "<", ">", "<=", ">="]


class Database:
    def __init__(self, rng):
        self.relations = {}  # name -> attribute names
        self.rows = {}  # name -> list of tuples (SQLite gets the duplicates too)
        for i in range(rng.randint(1, 3)):
            name = "r%d" % i
            self.relations[name] = ["%s%d" % (letter, i) for letter in "abc"[:rng.randint(1, 3)]]
            size = rng.choice([0, 2, 3, 4, 5, 6])
            self.rows[name] = [tuple(rng.choice(VALUES) for _ in self.relations[name]) for _ in range(size)]

    def facts(self):
        return "".join("%s(%s).\n" % (name, ",".join(map(str, row))) for name, rows in self.rows.items()
                       for row in rows)

    def schema(self):
        return "DATALOG SCHEMA %s;\n" % ", ".join(
            "%s(%s)" % (name, ", ".join(attributes)) for name, attributes in self.relations.items())

    def sqlite_setup(self):
        lines = []
        for name, attributes in self.relations.items():
            lines.append("CREATE TABLE %s(%s);" % (name, ", ".join(a + " INTEGER" for a in attributes)))
            lines += ["INSERT INTO %s VALUES(%s);" % (name, ",".join(map(str, row))) for row in self.rows[name]]
        return "\n".join(lines) + "\n"


class Select:
    """SELECT items FROM items WHERE conjunction: the same text for both systems."""

    def __init__(self, rng, relations, columns):
        names = list(relations)
        sources = [rng.choice(names) for _ in range(rng.randint(1, 3))]
        self.from_items, references = [], []
        for index, relation in enumerate(sources):
            if sources.count(relation) == 1 and rng.random() < 0.5:
                correlation = relation
                self.from_items.append(relation)
            else:
                correlation = "t%d" % index
                self.from_items.append("%s %s%s" % (relation, rng.choice(["", "AS "]), correlation))
            for attribute in relations[relation]:
                # A relation present once needs no qualifier: its attributes are its own.
                unique = sources.count(relation) == 1
                references.append(attribute if unique and rng.random() < 0.5 else correlation + "." + attribute)
        self.items = [str(rng.choice(VALUES)) if rng.random() < 0.15 else rng.choice(references)
                      for _ in range(columns)]
        self.conditions = []
        # quolm refuses a block whose equalities make one column equal to two
        # different constants (status 3), so at most one equality has a constant.
        constant_equality = False
        for _ in range(rng.choice([0, 0, 1, 1, 2])):
            left, comparison = rng.choice(references), rng.choice(COMPARISONS)
            with_constant = rng.random() < 0.4 and not (comparison == "=" and constant_equality)
            constant_equality |= with_constant and comparison == "="
            right = str(rng.choice(VALUES)) if with_constant else rng.choice(references)
            pair = [left, right] if rng.random() < 0.7 else [right, left]
            self.conditions.append("%s %s %s" % (pair[0], comparison, pair[1]))
        self.distinct = rng.random() < 0.2

    def text(self):
        where = " WHERE " + " AND ".join(self.conditions) if self.conditions else ""
        return "SELECT %s%s FROM %s%s" % ("DISTINCT " if self.distinct else "", ", ".join(self.items),
                                        ", ".join(self.from_items), where)


class Compound:
    """A chain of terms joined by UNION [ALL] or EXCEPT; each term a chain of
    primaries joined by INTERSECT; a primary a SELECT or a parenthesised compound."""

    def __init__(self, rng, relations, columns, depth):
        self.terms, self.operators = [], []
        for i in range(rng.choice([1, 1, 2, 2, 3])):
            if i:
                self.operators.append(rng.choice(["UNION", "UNION ALL", "EXCEPT"]))
            self.terms.append([self.primary(rng, relations, columns, depth)
                               for _ in range(rng.choice([1, 1, 1, 2]))])

    @staticmethod
    def primary(rng, relations, columns, depth):
        if depth > 0 and rng.random() < 0.25:
            return Compound(rng, relations, columns, depth - 1)
        return Select(rng, relations, columns)

    def is_select(self):
        return len(self.terms) == 1 and len(self.terms[0]) == 1 and isinstance(self.terms[0][0], Select)

    def quolm(self):
        def primary(p):
            return p.text() if isinstance(p, Select) else "(" + p.quolm() + ")"
        return self.join([" INTERSECT ".join(map(primary, term)) for term in self.terms])

    def sqlite(self):
        def operand(p):
            if isinstance(p, Select):
                return p.text()
            return p.sqlite() if p.is_select() else "SELECT * FROM (" + p.sqlite() + ")"

        def term(primaries):
            if len(primaries) == 1:
                return operand(primaries[0])
            return "SELECT * FROM (" + " INTERSECT ".join(map(operand, primaries)) + ")"
        return self.join([term(t) for t in self.terms])

    def join(self, parts):
        text = parts[0]
        for operator, part in zip(self.operators, parts[1:]):
            text += " %s %s" % (operator, part)
        return text


class Query:
    """A compound, or WITH views over it: a plain view over a compound, or the
    transitive closure of a two-column relation as a recursive view."""

    def __init__(self, rng, database):
        self.relations = dict(database.relations)
        self.views = []  # (quolm text, sqlite text)
        kind = rng.choice(["plain", "plain", "view", "recursive"])
        if kind == "view":
            columns = rng.randint(1, 2)
            body = Compound(rng, self.relations, columns, 1)
            names = ["v%d" % i for i in range(columns)]
            self.add_view("v(%s)" % ", ".join(names), body.quolm(), body.sqlite(), names)
        elif kind == "recursive":
            pairs = [n for n, a in self.relations.items() if len(a) >= 2]
            if pairs:
                base = rng.choice(pairs)
                a, b = self.relations[base][:2]
                text = ("SELECT %s, %s FROM %s UNION SELECT v.v0, e.%s FROM v, %s e WHERE v.v1 = e.%s"
                        % (a, b, base, b, base, a))
                self.add_view("v(v0, v1)", text, text, ["v0", "v1"])
        self.body = Compound(rng, self.relations, rng.randint(1, 2), 1)

    def add_view(self, head, quolm_text, sqlite_text, columns):
        self.views.append(("%s AS (%s)" % (head, quolm_text), "%s AS (%s)" % (head, sqlite_text)))
        self.relations["v"] = columns

    def text(self, system):
        body = self.body.quolm() if system == 0 else self.body.sqlite()
        if not self.views:
            return body
        return "WITH RECURSIVE %s %s" % (", ".join(v[system] for v in self.views), body)


def quolm_rows(quolm, directory, database, query):
    facts = os.path.join(directory, "facts.dl")
    sql = os.path.join(directory, "query.sql")
    with open(facts, "w") as f:
        f.write(database.facts())
    with open(sql, "w") as f:
        f.write(database.schema() + query.text(0) + ";\n")
    result = subprocess.run([quolm, "-silent", "-FS", facts, sql], capture_output=True, text=True, timeout=60)
    if result.returncode != 0 or result.stderr:
        return None, "quolm status %d: %s" % (result.returncode, result.stderr.strip())
    return {tuple(int(v) for v in line.split("\t") if v) for line in result.stdout.splitlines()}, None


def sqlite_rows(sqlite3, database, query):
    script = database.sqlite_setup() + query.text(1) + ";\n"
    result = subprocess.run([sqlite3, "-batch", "-noheader", "-list", "-separator", "|", ":memory:"],
                            input=script, capture_output=True, text=True, timeout=60)
    if result.returncode != 0 or result.stderr:
        return None, "sqlite3 status %d: %s" % (result.returncode, result.stderr.strip())
    return {tuple(int(v) for v in line.split("|")) for line in result.stdout.splitlines()}, None


def check(seed, quolm, sqlite3, verbose):
    rng = random.Random(seed)
    database = Database(rng)
    query = Query(rng, database)
    with tempfile.TemporaryDirectory() as directory:
        got, error = quolm_rows(quolm, directory, database, query)
    expected, sqlite_error = sqlite_rows(sqlite3, database, query)
    error = error or sqlite_error
    if error is None and got != expected:
        error = "rows differ\n  quolm:  %s\n  sqlite: %s" % (sorted(got), sorted(expected))
    if error:
        return "seed %d: %s\n%s%s%s;\n-- as given to SQLite:\n%s;" % (
            seed, error, database.facts(), database.schema(), query.text(0), query.text(1))
    if verbose:
        print("seed %d: %d rows" % (seed, len(expected)))
    return None


def main(argv):
    if len(argv) < 5:
        print(__doc__)
        return 2
    quolm, sqlite3, first, last = argv[1], argv[2], int(argv[3]), int(argv[4])
    verbose = "--verbose" in argv
    return run_seeds(first, last, lambda seed: check(seed, quolm, sqlite3, verbose))


if __name__ == "__main__":
    sys.exit(main(sys.argv))
