#!/bin/sh
# The manual's option list is the program's own: every option line of --help stands in it as it
# is, and every option line it shows is one that --help prints, so an option renamed or dropped
# cannot linger in the manual.  Usage: manualoptions.sh KIPKIP MANUAL
set -eu
help="$("$1" --help)"
faults="$(
    printf '%s\n' "$help" | grep '^  --' | while IFS= read -r line; do
        grep -qxF -e "$line" "$2" || echo "the manual lacks: $line"
    done
    grep '^  --' "$2" | while IFS= read -r line; do
        printf '%s\n' "$help" | grep -qxF -e "$line" || echo "--help does not print: $line"
    done
)"
[ -z "$faults" ] || { printf '%s\n' "$faults"; exit 1; }
