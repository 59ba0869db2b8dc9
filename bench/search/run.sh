#!/bin/sh
# Solves the search benchmark instances with build/quolm and with clingo and
# reports the CPU time of each, the ratio quolm / clingo, quolm's choice points per
# second and the answer: the first answer set ("-n=1" against "1"), or for the
# vertex cover the optimum. Not a test: figures vary with the machine and its load.
# A run longer than TIMEOUT seconds (default 300) is stopped and shown as ">TIMEOUT".
# Usage: [TIMEOUT=s] bench/search/run.sh [--only FAMILY,...] [quolm binary] [scale]
#   e.g. bench/search/run.sh --only queens,hamilton
set -e
here=$(cd "$(dirname "$0")" && pwd)
families="easycol colouring sat qbf hamilton queens strategic cover"
. "$here/../solve_against_clingo.sh"

for instance in $(cd "$work" && ls easycol-*.dl | sort -t- -k2 -n); do
    report easycol "${instance%.dl}" 1 -silent -n=1
done
for family in colouring sat; do
    report $family $family 1 -silent -n=1
done
report qbf qbf-sat 1 -silent -n=1
report qbf qbf-unsat 1 -silent -n=1
for family in hamilton queens strategic; do
    report $family $family 1 -silent -n=1
done
# The vertex cover asks for the optimum: clingo proves it with "0".
report cover cover 0 -silent -n=1
