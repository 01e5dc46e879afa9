#!/usr/bin/env bash
# Counts the #include lines (quoted or in angle brackets) from each top folder
# of src/ to another and marks each arrow that runs up the tiers: a folder
# includes only folders listed before it. Fails when one runs up.
#   bash scripts/folder-arrows.sh [SRC]
set -euo pipefail
src="${1:-$(dirname "$0")/../src}"
# The tiers, lowest first (docs/architecture.md, "Tiers").
order="platform foundation records shell devices links zadezavu coordination session manual feedback ui selfcheck app"
cd "$src"
tops=$(find . -mindepth 1 -maxdepth 1 -type d -printf '%f\n' | sort | paste -sd '|')
grep -rHoE --include='*.h' --include='*.cpp' "^[[:space:]]*#[[:space:]]*include[[:space:]]*[\"<]($tops)/" . |
    sed -E 's#^\./([^/]+)/[^:]*:.*["<]([^/]+)/$#\1 \2#' | awk '$1 != $2' | sort | uniq -c |
    awk -v order="$order" '
        BEGIN { n = split(order, o, " "); for (i = 1; i <= n; i++) rank[o[i]] = i }
        {
            mark = ""
            if (!($2 in rank) || !($3 in rank)) { mark = "not in a tier"; bad++ }
            else if (rank[$2] < rank[$3]) { mark = "runs up"; bad++ }
            printf "%6d  %-13s -> %-13s %s\n", $1, $2, $3, mark
        }
        END { printf "%d arrows run up or leave the tiers\n", bad; exit bad > 0 }'
