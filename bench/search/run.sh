#!/bin/sh
# Solves the search benchmark instances with build/quolm and with clingo and
# reports the wall time of each and the ratio quolm / clingo: the first answer set
# ("-n=1" against "1"), or for the vertex cover the optimum. Not a test: figures vary
# with the machine and its load. A run longer than TIMEOUT seconds (default 300)
# is stopped and shown as ">TIMEOUT".
# Usage: [TIMEOUT=s] bench/search/run.sh [quolm binary] [scale]
set -e
here=$(cd "$(dirname "$0")" && pwd)
quolm=${1:-$here/../../build/quolm}
scale=${2:-1}
limit=${TIMEOUT:-300}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 "$here/generate.py" "$work" "$scale"

# Prints the seconds of one run (output discarded), the best of three runs.
measure() {
    best=""
    for run in 1 2 3; do
        status=0
        /usr/bin/time -f "%e" -o "$work/time" timeout "$limit" "$@" > "$work/out" 2>&1 || status=$?
        if [ "$status" = 124 ]; then echo ">$limit"; return; fi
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
        r = ($2 ~ /^>/) ? ">" : "";
        limit = $2; sub(/^>/, "", limit);
        r = ($3 > 0) ? r sprintf("%.1f", limit / $3) : "-";
        printf "%-10s %10s %10s %8s\n", $1, $2, $3, r }'
done
