#!/bin/sh
# Solves the search benchmark instances with build/quolm and with clingo and
# reports the wall time of each and the ratio quolm / clingo: the first answer set
# ("-n=1" against "1"), or for the vertex cover the optimum. Not a test: figures vary
# with the machine and its load. A run longer than TIMEOUT seconds (default 300)
# is stopped and shown as ">TIMEOUT".
# Usage: [TIMEOUT=s] bench/search/run.sh [quolm binary] [scale]
set -e
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../solve_against_clingo.sh"

for instance in colouring queens sat hamilton; do
    report $instance 1 -silent -n=1
done
# The vertex cover asks for the optimum: clingo proves it with "0".
report cover 0 -silent -n=1
