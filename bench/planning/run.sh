#!/bin/sh
# Solves the planning benchmark instances (blocks worlds whose plan length grows
# with the tower) with build/quolm and with clingo, and reports the CPU time of
# each and the ratio quolm / clingo for the first plan: quolm's optimistic plan
# ("-FPopt -n=1") against clingo's first answer set of the same problem written as
# a time-indexed program. A second table (family "secure") times quolm's first
# secure plan ("-FPsec -n=1"; with a complete initial state every plan is secure,
# so this measures the checks). Not a test: figures vary with the machine and its
# load. A run longer than TIMEOUT seconds (default 300) is stopped and shown as
# ">TIMEOUT".
# Usage: [TIMEOUT=s] bench/planning/run.sh [--only towers,secure] [quolm binary] [scale]
set -e
here=$(cd "$(dirname "$0")" && pwd)
families="towers secure"
. "$here/../solve_against_clingo.sh"

towers=$(cd "$work" && ls *.plan | sed 's/\.plan$//' | sort -V)
for tower in $towers; do
    report towers "$tower" 1 -silent -FPopt -n=1 "$work/$tower.plan"
done

case ",$only," in ",,"|*",secure,"*) ;; *) exit 0 ;; esac
printf "\n%-14s %10s\n" instance "secure s"
for tower in $towers; do
    printf "%-14s %10s\n" "$tower" "$(measure "$quolm" -silent -FPsec -n=1 "$work/$tower.plan" "$work/$tower.dl")"
done
