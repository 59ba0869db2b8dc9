# Shared by the search and model-checker benchmarks; sourced by their run.sh after
# `here` is set. Generates the instances of the suite into a scratch folder and
# defines `measure` and `report`.
# Arguments of the sourcing script: [quolm binary] [scale]; TIMEOUT=s (default 300).
quolm=${1:-$here/../../build/quolm}
scale=${2:-1}
limit=${TIMEOUT:-300}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 "$here/generate.py" "$work" "$scale"

# Prints the seconds of one run (output discarded), the best of three runs; a run
# over the limit is stopped and shown as ">limit".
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

# Times one instance with quolm (the given arguments) and with clingo (asking for
# MODELS models), and prints a row of the table.
# Usage: report INSTANCE MODELS QUOLM-ARGUMENTS...
report() {
    instance=$1
    models=$2
    shift 2
    q=$(measure "$quolm" "$@" "$work/$instance.dl")
    if command -v clingo > /dev/null; then
        c=$(measure clingo "$work/$instance.lp" "$models")
    else
        c="-"
    fi
    echo "$instance $q $c" | awk '{
        r = ($2 ~ /^>/) ? ">" : "";
        limit = $2; sub(/^>/, "", limit);
        r = ($3 > 0) ? r sprintf("%.1f", limit / $3) : "-";
        printf "%-10s %10s %10s %8s\n", $1, $2, $3, r }'
}

printf "%-10s %10s %10s %8s\n" instance "quolm s" "clingo s" "ratio"
