#!/usr/bin/env python3
"""Writes the planning benchmark instances into a folder: blocks worlds in which a
tower of n blocks is to be turned upside down, which takes exactly n moves, so the
plan length grows with n. Each instance NAME is the problem in language K
(NAME.plan, with its background knowledge in NAME.dl) and the same problem as a
time-indexed program for clingo (NAME.lp).

Usage: generate.py FOLDER [SCALE]   (SCALE multiplies the tower heights)
"""
import os
import sys

DOMAIN = """fluents: on(B,L) requires block(B), location(L).
         blocked(B) requires location(B).
actions: move(B,L) requires block(B), location(L).
always:  executable move(B,L) if B != L.
         nonexecutable move(B,L) if blocked(B).
         nonexecutable move(B,L) if blocked(L).
         caused on(B,L) after move(B,L).
         caused -on(B,L) after move(B,L1), on(B,L), L != L1.
         caused blocked(B) if on(B1,B), block(B).
         inertial on(B,L).
         noConcurrency.
"""

CLINGO = """step(0..L-1) :- length(L).
location(table). location(B) :- block(B).
{ move(B,L,T) : block(B), location(L), B != L } 1 :- step(T).
:- move(B,L,T), blocked(B,T).
:- move(B,L,T), blocked(L,T).
on(B,L,T+1) :- move(B,L,T).
-on(B,L,T+1) :- move(B,L1,T), on(B,L,T), L != L1.
blocked(B,T) :- on(B1,B,T), block(B).
on(B,L,T+1) :- on(B,L,T), not -on(B,L,T+1), step(T).
:- on(B,L,T), -on(B,L,T).
"""


def tower(n):
    """Blocks b1..bn stacked b1 at the bottom; the goal stacks them the other way."""
    blocks = ["b%d" % i for i in range(1, n + 1)]
    below = ["table"] + blocks[:-1]
    initial = " ".join("on(%s,%s)." % (b, l) for b, l in zip(blocks, below))
    goal = ", ".join("on(%s,%s)" % (blocks[i], blocks[i + 1]) for i in range(n - 1))
    facts = "".join("block(%s).\n" % b for b in blocks)
    plan = DOMAIN + "initially: %s\ngoal: %s ? (%d)\n" % (initial, goal, n)
    background = facts + "location(table).\nlocation(B) :- block(B).\n"
    clingo = (facts + "length(%d).\n" % n + CLINGO +
              "".join("on(%s,%s,0).\n" % (b, l) for b, l in zip(blocks, below)) +
              "".join(":- not on(%s,%s,%d).\n" % (blocks[i], blocks[i + 1], n) for i in range(n - 1)))
    return plan, background, clingo


def main():
    folder = sys.argv[1]
    scale = float(sys.argv[2]) if len(sys.argv) > 2 else 1
    for n in (4, 6, 8, 10, 12, 14):
        height = max(2, int(n * scale))
        plan, background, clingo = tower(height)
        name = "tower%d" % height
        for ending, text in ((".plan", plan), (".dl", background), (".lp", clingo)):
            with open(os.path.join(folder, name + ending), "w") as f:
                f.write(text)


if __name__ == "__main__":
    main()
