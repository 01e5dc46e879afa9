#!/usr/bin/env bash
# Lists the sizes that src/ui/ (or the folders given) sets once in pixels, so
# they keep the interface scale the widget was built at: a fixed, minimum or
# maximum size, a layout's margins or spacing, an icon size, given raw
# numbers or UIScale::px() outside anything that sets them again on a scale
# change (UIScale::track, trackLayout, followText, or a function called from
# one of them, such as an applyMetrics()), as "file:line: statement".
# Zero (no margin, no spacing) and sizes taken from fonts or hints are left
# out. Exits 1 when any is listed, so a check can call it.
set -euo pipefail
cd "$(dirname "$0")/.."
[ $# -gt 0 ] || set -- src/ui
mapfile -t files < <(find "$@" -name '*.cpp' | sort)
[ ${#files[@]} -gt 0 ] || exit 0
listed="$(for file in "${files[@]}"; do
    # Two passes: the first gathers the functions called from a tracked body,
    # the second lists what lies outside every tracked body and those functions.
    awk '
    function tracked_start(line) { return line ~ /UIScale::(track|trackLayout|followText)\(|(^|[^A-Za-z_:])track\(/ }
    function count(line, ch,   copy) { copy = line; return gsub(ch, "", copy) }
    FNR == 1 { pass++; depth = -1 }
    # A function definition starts in the first column; remember its name.
    /^[A-Za-z].*[A-Za-z_0-9]\(/ && $0 !~ /;[ \t]*$/ {
        name = $0
        sub(/\(.*/, "", name)
        sub(/.*[ :*&]/, "", name)
        fname = name
    }
    {
        if (depth < 0 && tracked_start($0))
            depth = 0
        inside = depth >= 0
        if (inside) {
            depth += count($0, "\\(") - count($0, "\\)")
            if (depth <= 0)
                depth = -1
        }
    }
    pass == 1 {
        if (inside) {
            line = $0
            while (match(line, /[A-Za-z_][A-Za-z_0-9]*\(\)/)) {
                called[substr(line, RSTART, RLENGTH - 2)] = 1
                line = substr(line, RSTART + RLENGTH)
            }
        }
        next
    }
    inside || (fname in called) { next }
    /set(Fixed|Minimum|Maximum)(Width|Height|Size)\(|setContentsMargins\(|setSpacing\(|set(Horizontal|Vertical)Spacing\(|setIconSize\(|setTextMargins\(/ {
        if ($0 ~ /\((0|-1)\);|\(0, 0(, 0, 0)?\)|QWIDGETSIZE_MAX|Hint\(\)|fontMetrics|metrics\./)
            next
        if ($0 ~ /UIScale::px\(|\([0-9]+[,)]|, [0-9]+[,)]/)
            printf "%s:%d: %s\n", FILENAME, FNR, $0
    }
    ' "$file" "$file"
done)"
[ -z "$listed" ] || { echo "$listed" | sed 's/:  */: /'; exit 1; }
