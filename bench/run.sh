#!/bin/sh
# Runs every benchmark suite under bench/ (each folder's run.sh).
set -e
here=$(cd "$(dirname "$0")" && pwd)
for suite in "$here"/*/run.sh; do
    echo "== $(basename "$(dirname "$suite")")"
    "$suite" "$@"
done
