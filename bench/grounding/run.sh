#!/bin/sh
# Grounds the benchmark instances with build/quolm -instantiate and with gringo
# --text (both print the ground program as text) and reports the wall time and
# peak memory of each and the ratio quolm / gringo. Not a test: figures vary with
# the machine and its load. Usage: bench/grounding/run.sh [quolm binary]
set -e
here=$(cd "$(dirname "$0")" && pwd)
quolm=${1:-$here/../../build/quolm}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 "$here/generate.py" "$work"

# Prints "seconds kilobytes" of one run (output discarded); the best of three runs.
measure() {
    best=""
    for run in 1 2 3; do
        /usr/bin/time -f "%e %M" -o "$work/time" "$@" > /dev/null 2>&1 || true
        line=$(cat "$work/time")
        if [ -z "$best" ] || [ "$(echo "$line $best" | awk '{print ($1 < $3)}')" = 1 ]; then best=$line; fi
    done
    echo "$best"
}

printf "%-6s %12s %12s %12s %12s %8s %8s\n" family "quolm s" "quolm KB" "gringo s" "gringo KB" "time x" "mem x"
for family in tc sg join comps cycle long long1; do
    # long1 measures the simple body ordering; the others the default one.
    case $family in long1) ordering=-OGo1 ;; *) ordering=-OGo2 ;; esac
    q=$(measure "$quolm" $ordering -instantiate "$work/$family.dl")
    if command -v gringo > /dev/null; then
        g=$(measure gringo --text "$work/$family.lp")
    else
        g="- -"
    fi
    echo "$family $q $g" | awk '{
        tr = ($4 > 0) ? sprintf("%.2f", $2 / $4) : "-";
        mr = ($5 > 0) ? sprintf("%.2f", $3 / $5) : "-";
        printf "%-6s %12s %12s %12s %12s %8s %8s\n", $1, $2, $3, $4, $5, tr, mr }'
done
