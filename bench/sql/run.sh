#!/bin/sh
# Reads large SQL3 queries with build/quolm -FS and reports the wall time and peak
# memory of each: unions nested in parentheses (each level carries every block
# inside it up the parse), a flat chain of unions and a wide select list. The time
# should grow in proportion to the size. Not a test: figures vary with the machine
# and its load. Usage: bench/sql/run.sh [quolm binary]
set -e
here=$(cd "$(dirname "$0")" && pwd)
quolm=${1:-$here/../../build/quolm}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
echo "r(1)." > "$work/r.dl"

python3 - "$work" <<'PY'
import sys
work = sys.argv[1]
block = "SELECT a FROM r"
queries = {
    "nested20k": block + "".join(" UNION (" + block for _ in range(20000)) + ")" * 20000,
    "nested100k": block + "".join(" UNION (" + block for _ in range(100000)) + ")" * 100000,
    "flat100k": block + (" UNION " + block) * 100000,
    "wide100k": "SELECT " + ", ".join(["a"] * 100000) + " FROM r",
}
for name, query in queries.items():
    with open("%s/%s.sql" % (work, name), "w") as f:
        f.write("DATALOG SCHEMA r(a);\n%s;\n" % query)
PY

printf "%-12s %10s %12s\n" query seconds KB
for query in nested20k nested100k flat100k wide100k; do
    /usr/bin/time -f "%e %M" -o "$work/time" "$quolm" -silent -FS "$work/r.dl" "$work/$query.sql" > /dev/null
    printf "%-12s %10s %12s\n" "$query" $(cat "$work/time")
done
