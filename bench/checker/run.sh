#!/bin/sh
# Solves the model-checker benchmark instances with build/quolm and with clingo and
# reports the CPU time of each, the ratio quolm / clingo, quolm's choice points per
# second and the answer: all answer sets of the strategic companies, the first
# answer set of the 2QBF. Not a test: figures vary with the machine and its load. A
# run longer than TIMEOUT seconds (default 300) is stopped and shown as ">TIMEOUT".
# Usage: [TIMEOUT=s] bench/checker/run.sh [--only FAMILY,...] [quolm binary] [scale]
set -e
here=$(cd "$(dirname "$0")" && pwd)
families="strategic qbf"
. "$here/../solve_against_clingo.sh"

report strategic strategic 0 -silent -filter=strat
report qbf qbf 1 -silent -n=1
