#!/usr/bin/env bash
# Lists the functions of src/ui/ (or the folders given) longer than a limit
# (150 lines unless LIMIT says otherwise), longest first, as
# "lines  file:line  name". It reads the layout clang-format writes: a
# function's body opens and closes with a brace alone in the first column,
# and its head is the run of lines above the opening brace up to a blank
# line, a comment, a preprocessor line or the end of what came before.
# Exits 1 when any is listed, so a check can call it.
set -euo pipefail
cd "$(dirname "$0")/.."
limit="${LIMIT:-150}"
[ $# -gt 0 ] || set -- src/ui
mapfile -t files < <(find "$@" -name '*.cpp' | sort)
[ ${#files[@]} -gt 0 ] || exit 0
listed="$(awk -v limit="$limit" '
    FNR == 1 { head = 0; open = 0 }
    # A line that ends what came before: the head of a function starts after it.
    !open && ($0 == "" || $0 ~ /^[ \t]*(\/\/|\/\*|\*|#)/ || $0 ~ /[;}][ \t]*$/ || $0 ~ /^(namespace|extern|})/) {
        head = 0
        next
    }
    !open && $0 == "{" && head > 0 {
        open = 1
        next
    }
    !open && $0 != "{" {
        if (head == 0) {
            head = FNR
            signature = ""
        }
        signature = signature " " $0
        next
    }
    # A class or list at file scope, not a function.
    open && $0 ~ /^};/ {
        open = 0
        head = 0
        next
    }
    open && $0 == "}" {
        open = 0
        lines = FNR - head + 1
        if (lines > limit) {
            name = signature
            sub(/\(.*/, "", name)
            n = split(name, words, /[ \t*&]+/)
            printf "%5d  %s:%d  %s\n", lines, FILENAME, head, words[n]
        }
        head = 0
    }
' "${files[@]}" | sort -rn)"
[ -z "$listed" ] || { echo "$listed"; exit 1; }
