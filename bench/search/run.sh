#!/bin/sh
# Solves the search benchmark instances with build/quolm and with clingo and
# reports the wall time of each and the ratio quolm / clingo: the first answer set
# ("-n=1" against "1"), or for the vertex cover the optimum. Not a test: figures vary
# with the machine and its load. Usage: bench/search/run.sh [quolm binary] [scale]
set -e
here=$(cd "$(dirname "$0")" && pwd)
quolm=${1:-$here/../../build/quolm}
scale=${2:-1}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 "$here/generate.py" "$work" "$scale"

# Prints the seconds of one run (output discarded), the best of three runs.
measure() {
    best=""
    for run in 1 2 3; do
        /usr/bin/time -f "%e" -o "$work/time" "$@" > "$work/out" 2>&1 || true
        t=$(tail -1 "$work/time")
        if [ -z "$best" ] || [ "$(echo "$t $best" | awk '{print ($1 < $2)}')" = 1 ]; then best=$t; fi
    done
    echo "$best"
}

printf "%-10s %10s %10s %8s\n" instance "quolm s" "clingo s" "ratio"
for instance in colouring queens sat hamilton cover; do
    q=$(measure "$quolm" -silent -n=1 "$work/$instance.dl")
    if command -v clingo > /dev/null; then
        # The vertex cover asks for the optimum: clingo proves it with "0".
        if [ "$instance" = cover ]; then models=0; else models=1; fi
        c=$(measure clingo "$work/$instance.lp" $models)
    else
        c="-"
    fi
    echo "$instance $q $c" | awk '{
        r = ($3 > 0) ? sprintf("%.1f", $2 / $3) : "-";
        printf "%-10s %10s %10s %8s\n", $1, $2, $3, r }'
done
