# Shared by the search and model-checker benchmarks; sourced by their run.sh after
# `here` and `families` (the names of the suite's families) are set. Generates the
# instances of the suite into a scratch folder and defines `report`.
# Arguments of the sourcing script: [--only FAMILY,...] [quolm binary] [scale];
# TIMEOUT=s (default 300).
only=""
case "${1:-}" in
    --only) only=${2:?"--only needs a comma-separated list of families"}; shift 2 ;;
    --only=*) only=${1#--only=}; shift ;;
esac
for family in $(echo "$only" | tr ',' ' '); do
    case " $families " in
        *" $family "*) ;;
        *) echo "unknown family \"$family\"; the families are: $families" >&2; exit 2 ;;
    esac
done
quolm=${1:-$here/../../build/quolm}
scale=${2:-1}
limit=${TIMEOUT:-300}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 "$here/generate.py" "$work" "$scale"

# Prints the CPU seconds (user and system) of one run, the best of three runs; its
# output is left in $work/out. CPU time rather than wall time, so that other jobs on
# the machine do not count. A run over the limit (wall time) is stopped and shown as
# ">limit".
measure() {
    best=""
    for run in 1 2 3; do
        status=0
        /usr/bin/time -f "%U %S" -o "$work/time" timeout "$limit" "$@" < /dev/null > "$work/out" 2>&1 || status=$?
        if [ "$status" = 124 ]; then echo ">$limit"; return; fi
        t=$(tail -1 "$work/time" | awk '{printf "%.2f", $1 + $2}')
        if [ -z "$best" ] || [ "$(echo "$t $best" | awk '{print ($1 < $2)}')" = 1 ]; then best=$t; fi
    done
    echo "$best"
}

# Times one instance of FAMILY (skipped unless chosen by --only) with quolm (the
# given arguments and "-stats") and with clingo (asking for MODELS models), and
# prints a row of the table: the times, their ratio, quolm's choice points per
# second, and whether an answer set was found ("!" when clingo disagrees).
# Usage: report FAMILY INSTANCE MODELS QUOLM-ARGUMENTS...
report() {
    family=$1
    instance=$2
    models=$3
    shift 3
    case ",$only," in ",,"|*",$family,"*) ;; *) return 0 ;; esac
    q=$(measure "$quolm" -stats "$@" "$work/$instance.dl")
    choices=$(sed -n 's/^Choice Points  *: //p' "$work/out")
    printed=$(sed -n 's/^Answer sets printed  *: //p' "$work/out")
    answer=-
    if [ -n "$printed" ]; then
        if [ "$printed" -gt 0 ]; then answer=sat; else answer=unsat; fi
    fi
    if command -v clingo > /dev/null; then
        c=$(measure clingo "$work/$instance.lp" "$models")
        if grep -q -e '^SATISFIABLE' -e '^OPTIMUM FOUND' "$work/out"; then
            expected=sat
        elif grep -q '^UNSATISFIABLE' "$work/out"; then
            expected=unsat
        else
            expected=-
        fi
        if [ "$answer" != - ] && [ "$expected" != - ] && [ "$answer" != "$expected" ]; then
            answer="$answer!"
        fi
    else
        c="-"
    fi
    echo "$instance $q $c ${choices:--} $answer" | awk '{
        r = ($2 ~ /^>/) ? ">" : "";
        limit = $2; sub(/^>/, "", limit);
        r = ($3 > 0) ? r sprintf("%.1f", limit / $3) : "-";
        cps = ($4 != "-" && $2 !~ /^>/ && $2 > 0) ? sprintf("%.0f", $4 / $2) : "-";
        printf "%-14s %10s %10s %8s %12s %6s\n", $1, $2, $3, r, cps, $5 }'
}

printf "%-14s %10s %10s %8s %12s %6s\n" instance "quolm s" "clingo s" "ratio" "choices/s" "answer"
